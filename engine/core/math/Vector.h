/*
 * Defines the small value types for positions, directions and sizes that the rotation, rectangle
 * and bounds code computes with. Operators return new values, and the compound forms change the
 * vector in place. Vector2 and Vector3 convert into each other implicitly, so mixed expressions
 * compile and may silently lose z. Equality is exact per component; compare computed results by
 * distance instead.
 */
#pragma once
// Plain value vectors of the engine (world units, pixels or UI units depending on use).
#include <cmath>
#include <functional>
#include "engine/core/math/Mathf.h"

namespace Engine {

// Declared ahead because Vector2 has a constructor from Vector3, while Vector3 in turn needs the
// complete Vector2. That constructor's body stands at the end, once both types are complete.
struct Vector3;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    inline Vector2(const Vector3& v);  // drops z, as the platform's implicit conversion

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for a zero divisor; normalized() tests the length before it divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2& o) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so it suits comparing lengths: to test against a radius r, compare
    // with r * r.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero instead of being blown up into an arbitrary
        // direction, so a caller can't count on length 1.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Clamps t, so the result never runs past either end; t = 1.5 gives the same as t = 1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // These constants are functions because a class can't define a constexpr data member of its
    // own, still incomplete type.
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }
};
// Lets the scalar stand on the left as well; the member operator covers only v * s.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Whole-number pairs, kept apart from the float vectors: there is no conversion in either
// direction.
struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Int& o) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // z may be left out and is then 0, as in the conversion from Vector2 below.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3& o) const = default;
    // Indexes 0 and 1 pick x and y; any other index gives z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the operands flips the sign: right x up gives forward, (0, 0,
    // 1). Parallel or zero vectors give zero, which callers must handle before normalizing.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // Extrapolates outside 0 to 1: t = 1.5 lands half the distance beyond `b`.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Angle(Vector3 from, Vector3 to);  // degrees
    // Turns `current` toward `target` by at most maxRadians and changes its length by at most
    // maxMagnitude; lands exactly on the target without overshooting.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude);
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace Engine
