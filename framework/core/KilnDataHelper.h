#pragma once
// Save files of the persistent data blocks: one file per block under the data folder (the
// persistent data folder plus RootFolder), holding the block written by the binary object
// serializer. Every write is atomic (see Engine::Storage): an interrupted save leaves the
// previous file whole. filePath is relative to the data folder. Main thread.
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

    // Serializes and replaces the file, creating the folder if needed. Write failures raise
    // std::system_error.
    template <class T>
    static void Save(const T& data, const std::string& filePath) {
        Engine::Storage::WriteAllBytes(DataFolder() / filePath, Engine::BinarySerializer::Serialize(data));
    }
    // The stored block, or none when the file is missing or not a readable document of T.
    template <class T>
    static std::unique_ptr<T> Load(const std::string& filePath) {
        try {
            auto bytes = Engine::Storage::ReadAllBytes(DataFolder() / filePath);
            return bytes ? Engine::BinarySerializer::Deserialize<T>(*bytes) : nullptr;
        } catch (...) {
            return nullptr;
        }
    }
    static void Delete(const std::string& filePath);
    // Clears every key-value preference (of the whole application) and deletes every file
    // directly inside the data folder; subfolders and the folder itself stay.
    static void DeleteAll();
};

}  // namespace KilnFramework::Runtime
