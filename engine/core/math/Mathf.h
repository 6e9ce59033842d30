/*
 * Stateless scalar helpers that the vector and rotation code builds on. Clamp is the base: Lerp,
 * InverseLerp and Repeat go through it, and DeltaAngle goes through Repeat. Repeat divides by its
 * length, which must not be zero.
 */
#pragma once
// Scalar helpers with the engine's conventions: clamped lerps, half-to-even rounding.
#include <cmath>
#include <cstdint>
#include <algorithm>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// A descending range works too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends give 0
// instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Half to even, as the platform's banker's rounding: 10.5 -> 10, 11.5 -> 12.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Floors before the cast, which alone would truncate toward zero: -1.5 gives -2, not -1.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude; the Epsilon term keeps it above zero, so 0
    // and 0 pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

}  // namespace Engine::Mathf
