#pragma once
// Analytics stand-in. Events carry typed parameters (integer, floating, string); each event is
// appended as one JSON line to analytics.jsonl in the service data folder and kept in memory for
// tests. Events sent before the dependency check reported `Available` are dropped with a warning,
// as the real service refuses them. Any thread (the login event is sent from a worker thread).
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Services {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
public:
    static Analytics& Instance();
    // The service's predefined login event.
    static constexpr const char* EventLogin = "login";
    static constexpr const char* TraceFile = "analytics.jsonl";

    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    std::vector<AnalyticsEvent> events() const;
    // Forgets the events kept in memory (the trace file stays).
    void Reset();

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace Engine::Services
