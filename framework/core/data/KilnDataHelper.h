#pragma once
// Save files of the persistent data blocks: one file per block under the data folder (the
// persistent data folder plus RootFolder), holding the block written by the binary object
// serializer. Every write is atomic (see Engine::Storage): an interrupted save leaves the
// previous file whole. filePath is relative to the data folder. Main thread.
//
// A missing file loads as none, silently. A damaged one (not a document of the block: garbage,
// cut short, another type) loads as none with a warning, and is moved aside to a ".damaged" name
// beside it, so the next save does not write over what may still be recovered from it. A file
// that exists but cannot be read (no permission, a folder or a FIFO in its place, too large, a
// read error) loads as none too, with an error in the log, and is then kept: every later save of
// it in this run fails instead of writing the defaults over the progress it may still hold.
// Deleting the file (Delete, DeleteAll) lifts that.
#include <filesystem>
#include <memory>
#include <string>
#include "engine/storage/BinarySerializer.h"
#include "engine/storage/Storage.h"

namespace KilnFramework::Runtime {

class KilnDataHelper {
public:
    static inline std::string RootFolder = "KilnFramework.Runtime";

    static std::filesystem::path DataFolder() { return Engine::Storage::dataDir() / RootFolder; }

    // Serializes and replaces the file, creating the folder if needed. Write failures, and a file
    // kept because it could not be read, raise std::system_error.
    template <class T>
    static void Save(const T& data, const std::string& filePath) {
        std::filesystem::path path = DataFolder() / filePath;
        RefuseIfKept(path);
        Engine::Storage::WriteAllBytes(path, Engine::BinarySerializer::Serialize(data));
    }
    // The stored block, or none when the file is missing, cannot be read or is not a document
    // of T.
    template <class T>
    static std::unique_ptr<T> Load(const std::string& filePath) {
        std::filesystem::path path = DataFolder() / filePath;
        auto read = Engine::Storage::Read(path);
        if (read.failed()) {
            Keep(path, read.message);
            return nullptr;
        }
        if (read.missing()) return nullptr;
        auto block = Engine::BinarySerializer::Deserialize<T>(read.data);
        if (!block) SetAside(path);
        return block;
    }
    static void Delete(const std::string& filePath);
    // Clears every key-value preference (of the whole application) and deletes every file
    // directly inside the data folder; subfolders and the folder itself stay.
    static void DeleteAll();

    // Writes that failed in this run, the blocks' saves (written or refused) and every other
    // write into the data folder (preferences, traces) alike; the headless runs fail on any.
    static int failedSaves() { return Engine::Storage::failedWrites(); }

private:
    static void Keep(const std::filesystem::path& path, const std::string& why);
    static void SetAside(const std::filesystem::path& path);
    static void RefuseIfKept(const std::filesystem::path& path);
    static void Release(const std::filesystem::path& path);
};

}  // namespace KilnFramework::Runtime
