/*
 * Records each accepted event twice, as a line in a trace file and as an entry in a list in
 * memory. LogEvent builds the JSON first and takes the mutex only for the two writes; events and
 * Reset share that mutex.
 */
#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>
#include "engine/core/logging/Log.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/ServiceApp.h"
#include "engine/services/ServiceDataFolder.h"

namespace Engine::Services {

Analytics& Analytics::Instance() {
    static Analytics instance;
    return instance;
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (!ServiceApp::ready()) {
        Debug::LogWarning("Analytics: event " + name + " dropped, dependencies not available");
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The value keeps its held type, so an integer stays a JSON integer. A repeated name
    // overwrites the earlier value here, while the list in memory keeps both.
    for (auto& p : parameters) std::visit([&](auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = std::move(params);

    std::lock_guard lock(mutex_);
    // Under the lock, so the file and the memory list keep the same order.
    AppendJsonLine(ServiceDataFolder::PathOf(TraceFile), line);
    events_.push_back({name, std::move(parameters)});
}

std::vector<AnalyticsEvent> Analytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void Analytics::Reset() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace Engine::Services
