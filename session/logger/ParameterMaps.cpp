/*
 * Both builders walk the list two elements at a time, turn each usable pair into text and write at
 * most one warning for what else was left out. They differ in the insertion: LogPayload uses
 * emplace, which refuses a key already present and so detects repeats, while Properties assigns
 * through the index operator and overwrites without a warning.
 */
#include "session/logger/ParameterMaps.h"

#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"

namespace SessionMaps {

namespace {
std::string KeyList(const std::vector<std::string>& keys) {
    std::string out;
    for (auto& k : keys) out += (out.empty() ? "" : ", ") + Engine::LogText::Excerpt(k);
    return out;
}
}  // namespace

Orvane::StringMap LogPayload(const std::string& eventName, const Orvane::ParameterList& parameters) {
    Orvane::StringMap map;
    std::vector<std::string> repeated;
    bool callerEvent = false;
    // Testing i + 1 keeps the value's index in range for an odd list and, unlike size() - 1,
    // cannot wrap for an empty one.
    for (size_t i = 0; i + 1 < parameters.size(); i += 2) {
        if (Orvane::IsNull(parameters[i]) || Orvane::IsNull(parameters[i + 1])) continue;
        std::string key = Orvane::ToText(parameters[i]);
        // Keys are compared as text, so the number 5 and the text "5" count as a repeat.
        if (key == "event")
            callerEvent = true;
        else if (!map.emplace(key, Orvane::ToText(parameters[i + 1])).second)
            repeated.push_back(key);
    }
    // The loop never stores "event", so this adds the key and overwrites nothing.
    map["event"] = eventName;
    if (callerEvent || !repeated.empty())
        Engine::Debug::LogWarning(
            "ServerLogger: " + Engine::LogText::Excerpt(eventName) + ":" +
            (callerEvent ? " the pair \"event\" is skipped (the event's name is sent)" : "") +
            (callerEvent && !repeated.empty() ? ";" : "") +
            (repeated.empty() ? "" : " repeated keys keep their first value (" + KeyList(repeated) + ")"));
    return map;
}

Orvane::StringMap Properties(const Orvane::ParameterList& keyValues) {
    Orvane::StringMap map;
    for (size_t i = 0; i + 1 < keyValues.size(); i += 2) {
        if (Orvane::IsNull(keyValues[i]) || Orvane::IsNull(keyValues[i + 1])) continue;
        map[Orvane::ToText(keyValues[i])] = Orvane::ToText(keyValues[i + 1]);
    }
    if (keyValues.size() % 2 != 0)
        Engine::Debug::LogWarning("ServerLogger: UpdateProperty got " + std::to_string(keyValues.size()) +
                                  " elements; the unpaired last one is skipped");
    return map;
}

}  // namespace SessionMaps
