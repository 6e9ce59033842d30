#pragma once
// Reading values of JSON that came from outside without a surprise: nlohmann's typed getters
// throw on a value of another type, and converting a number out of range is undefined or wraps.
// Content readers take a number only when it fits (1e39 must never reach the physics engine as
// infinity) and a text only when it is one. Pure functions; any thread.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <nlohmann/json.hpp>

namespace Engine {

// True when `j` is a number that T holds: finite, and within T's range (a fraction may be cut
// off when T is an integer).
template <class T>
bool NumberFits(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        if constexpr (std::is_floating_point_v<T>)
            return std::fabs(d) <= std::numeric_limits<T>::max();
        else
            return d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }
    if constexpr (std::is_floating_point_v<T>)
        return true;
    else if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    else
        return std::in_range<T>(j.get<int64_t>());
}

// The string member `key` of an object, or `fallback` when `j` is not an object, has no such
// member, or holds something else there.
inline std::string StringOr(const nlohmann::json& j, const char* key, std::string fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::move(fallback);
}

}  // namespace Engine
