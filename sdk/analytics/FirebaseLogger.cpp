/*
 * Sends named events to the analytics service, turning each key and value pair into one typed
 * parameter. Until FirebaseManager reports the service as initialised, events are dropped, not
 * queued.
 */
#include "sdk/analytics/FirebaseLogger.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/ParameterPairs.h"

ENGINE_REGISTER_TYPE(Orvane::FirebaseLogger, "Orvane.FirebaseLogger")

namespace Orvane {

namespace {
// The tests pick the parameter type from the type the value holds: an int32_t of 7 is widened to
// the 64-bit integer 7, a float of 0.5 to the double 0.5, and what matches none of the four
// becomes text.
Engine::Services::AnalyticsParameter ToParameter(const Value& key, const Value& value) {
    std::string name = ToText(key);
    if (auto* i = std::get_if<int32_t>(&value)) return {name, int64_t{*i}};
    if (auto* l = std::get_if<int64_t>(&value)) return {name, *l};
    if (auto* f = std::get_if<float>(&value)) return {name, double{*f}};
    if (auto* d = std::get_if<double>(&value)) return {name, *d};
    return {name, ToText(value)};
}
}  // namespace

void FirebaseLogger::Log(const std::string& eventName, const ParameterList& parameters) {
    if (!FirebaseManager::firebaseInitialized()) return;
    std::vector<Engine::Services::AnalyticsParameter> out;
    ForEachPair(parameters, [&](const Value& k, const Value& v) { out.push_back(ToParameter(k, v)); });
    Engine::Services::Analytics::Instance().LogEvent(eventName, std::move(out));
}

}  // namespace Orvane
