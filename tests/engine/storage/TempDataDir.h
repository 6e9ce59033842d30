/*
 * Gives storage tests an isolated directory and helpers that write and read files through Storage
 * itself. Constructing a TempDataDir redirects storage for the whole process. Its destructor
 * deletes the directory but does not restore the earlier path, so a test that nests two must set
 * the outer one again.
 */
#pragma once
// A fresh persistent data folder for one test, removed afterwards.
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/storage/Storage.h"

namespace TestSupport {

class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("pawlo-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // The process id and counter keep live folders apart; this clears leftovers from an
        // earlier process that had the same id.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        Engine::Storage::SetDataDir(path);
    }
    ~TempDataDir() {
        // The hook is process-wide and may capture a test's locals by reference, so it must not
        // outlive the test.
        Engine::Storage::SetBeforeRenameHook(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object is still
    // in use.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::filesystem::path path;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    Engine::Storage::WriteAllBytes(p, Engine::Storage::Bytes(text.begin(), text.end()));
}
// The names of the entries of a folder, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
inline std::string ReadFile(const std::filesystem::path& p) {
    auto bytes = Engine::Storage::ReadAllBytes(p);
    // A file that cannot be read gives this marker instead of an error, so a failed comparison
    // shows it plainly. An empty file still gives an empty string.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

}  // namespace TestSupport
