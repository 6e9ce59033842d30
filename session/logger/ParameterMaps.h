#pragma once
// The string maps the session server receives, built from the flat key/value parameter lists of
// the analytics calls. Text forms of keys and values (5 becomes "5"); a pair whose key or value is
// null is skipped. Each warns once per call, naming the keys (escaped), when it drops a pair for
// another reason. Main thread (the warnings go to the engine's log).
#include <string>
#include "sdk/config/JsonFields.h"
#include "sdk/config/Value.h"

namespace SessionMaps {

// The "log" payload: the pairs in order, then "event" = eventName. A repeated key keeps its first
// value, and a caller's "event" pair is skipped, so the payload always names its event. The list
// must have pairs (an even, non-zero count); see Orvane::HasPairs.
Orvane::StringMap LogPayload(const std::string& eventName, const Orvane::ParameterList& parameters);

// Player properties: the pairs in order; an unpaired last element is skipped; a repeated key
// keeps its last value, as assigning a property twice does.
Orvane::StringMap Properties(const Orvane::ParameterList& keyValues);

}  // namespace SessionMaps
