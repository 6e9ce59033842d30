#pragma once
// Save files of the persistent data blocks: one file per block under the data folder (the
// persistent data folder plus RootFolder), holding the block written by the binary object
// serializer. Every write is atomic (see Engine::Storage): an interrupted save leaves the
// previous file whole. filePath is relative to the data folder. Main thread.
//
// A missing file and one that is not a document of the block (garbage, another type) both load
// as none, silently, and are replaced at the next save. A file that exists but cannot be read
// (no permission, a read error) loads as none too, with an error in the log, and is then kept:
// every later save of it in this run fails instead of writing the defaults over the progress it
// may still hold. Deleting the file (Delete, DeleteAll) lifts that.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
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
        try {
            RefuseIfKept(path);
            Engine::Storage::WriteAllBytes(path, Engine::BinarySerializer::Serialize(data));
        } catch (...) {
            ++s_failedSaves;
            throw;
        }
    }
    // The stored block, or none when the file is missing, cannot be read or is not a document
    // of T.
    template <class T>
    static std::unique_ptr<T> Load(const std::string& filePath) {
        std::filesystem::path path = DataFolder() / filePath;
        std::error_code error;
        auto bytes = Engine::Storage::ReadAllBytes(path, error);
        if (error) {
            Keep(path, error);
            return nullptr;
        }
        return bytes ? Engine::BinarySerializer::Deserialize<T>(*bytes) : nullptr;
    }
    static void Delete(const std::string& filePath);
    // Clears every key-value preference (of the whole application) and deletes every file
    // directly inside the data folder; subfolders and the folder itself stay.
    static void DeleteAll();

    // Saves that failed in this run (written or refused); the headless runs fail on any.
    static int failedSaves() { return s_failedSaves; }

private:
    static void Keep(const std::filesystem::path& path, std::error_code error);
    static void RefuseIfKept(const std::filesystem::path& path);
    static void Release(const std::filesystem::path& path);
    static inline int s_failedSaves = 0;
};

}  // namespace KilnFramework::Runtime
