/*
 * A plain value type whose operators work on all four channels, alpha included, without clamping,
 * so a result can leave the 0 to 1 range; Lerp is built on them.
 */
#pragma once
// RGBA colour with float channels in [0, 1].
#include <cstdint>
#include "engine/core/math/Mathf.h"

namespace Engine {

struct Color {
    // Alpha starts at 1, so a default colour equals black(), while clear() has alpha 0.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color& o) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Black to red at t = 0.25 gives (0.25, 0, 0, 1): b - a is (1, 0, 0, 0), a difference whose
    // channels may also be negative.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Parses "#RRGGBB" or "#RRGGBBAA"; answers false on anything else.
    static bool FromHex(const char* text, Color& out);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
};

}  // namespace Engine
