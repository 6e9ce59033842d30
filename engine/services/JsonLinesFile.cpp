#include "engine/services/JsonLinesFile.h"

#include <mutex>
#include <set>
#include <system_error>
#include "engine/core/logging/Log.h"
#include "engine/storage/Storage.h"

namespace Engine::Services {

void AppendJsonLine(const std::string& path, const nlohmann::ordered_json& line) {
    static std::mutex mutex;
    static std::set<std::string> failing;  // files whose last append failed: not logged again
    std::lock_guard lock(mutex);
    // Replacement of invalid UTF-8 keeps a bad caller string from losing the whole line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    try {
        Storage::AppendText(path, text);
        failing.erase(path);
    } catch (const std::system_error& e) {
        if (failing.insert(path).second)
            Debug::LogError(std::string("trace record lost: ") + e.what() +
                            "; later losses of this file are counted, not logged, until it is written again");
    }
}

}  // namespace Engine::Services
