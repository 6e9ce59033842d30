// Feeds arbitrary bytes to the key-value preference store as its file. Reading must never crash,
// and a store that reads without complaint must save to a file that reads back the same, again
// without complaint.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/logging/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"

namespace {
namespace fs = std::filesystem;

int g_complaints = 0;

// The store reads its file on first use after the data folder changes.
void ReadStoreIn(const fs::path& folder) {
    Engine::Storage::SetDataDir(folder);
    Engine::PlayerPrefs::HasKey("");
}

// Every value of the store, by the kind it was written as.
nlohmann::json Values(const nlohmann::json& file) {
    nlohmann::json values = nlohmann::json::object();
    if (!file.is_object()) return values;
    for (auto it = file.begin(); it != file.end(); ++it) {
        const std::string& key = it.key();
        if (it->is_number_integer())
            values[key] = Engine::PlayerPrefs::GetInt(key, -7);
        else if (it->is_number_float())
            values[key] = Engine::PlayerPrefs::GetFloat(key, -7.5f);
        else
            values[key] = Engine::PlayerPrefs::GetString(key, "(none)");
    }
    return values;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root =
        fs::temp_directory_path() / ("pawlo-fuzz-prefs-" + std::to_string(::getpid()));
    static const bool ready = [] {
        Engine::Debug::SetEchoToStderr(false);
        Engine::Debug::AddSink([](Engine::LogType type, const std::string&) {
            if (type != Engine::LogType::Log) ++g_complaints;
        });
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        return true;
    }();
    (void)ready;
    // A damaged store is moved aside to a ".damaged" name: each input starts from an empty folder.
    fs::remove_all(root / "a");
    fs::create_directories(root / "a");
    std::ofstream(root / "a" / Engine::PlayerPrefs::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    g_complaints = 0;
    ReadStoreIn(root / "a");
    if (g_complaints) return 0;  // refused, as it may be: it starts empty
    nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
    nlohmann::json before = Values(file);
    Engine::PlayerPrefs::Save();
    ReadStoreIn(root / "b");
    ReadStoreIn(root / "a");
    if (g_complaints || Values(file) != before) __builtin_trap();
    return 0;
}
