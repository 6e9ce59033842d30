#include "engine/services/JsonLinesFile.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include "engine/core/logging/Log.h"

namespace Engine::Services {

void AppendJsonLine(const std::string& path, const nlohmann::ordered_json& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Debug::LogError("cannot append to " + path);
        return;
    }
    // Replacement of invalid UTF-8 keeps a bad caller string from losing the whole line.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) Debug::LogError("cannot append to " + path);
}

}  // namespace Engine::Services
