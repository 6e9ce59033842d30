#pragma once
// The parameter list of the analytics and advert calls: a flat list of alternating keys and
// values (key 0, value 0, key 1, value 1, ...). Keys are strings; values are strings, 32/64-bit
// integers, floats, doubles or booleans. A list the caller does not have is the empty list.
// Back ends skip a pair whose key or value is null.
//
// Text forms: integers in decimal ("5"), floats and doubles in shortest round-trip form ("1.5",
// "0.1"), booleans "True"/"False", null as empty text. JSON forms: the same numbers (a float is
// written by its own shortest form, not widened), booleans, null.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace Orvane {

using Value = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;
using ParameterList = std::vector<Value>;

inline bool IsNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}
std::string ToText(const Value& v);
nlohmann::ordered_json ToJson(const Value& v);
// The list as a compact JSON array: ["level",5,"state","WIN"].
std::string ToCompactJson(const ParameterList& list);

}  // namespace Orvane
