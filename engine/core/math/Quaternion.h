#pragma once
// Unit quaternion rotations; Euler angles in degrees applied z, then x, then y (the platform order).
#include "engine/core/math/Vector.h"

namespace Engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // Euler(0, 0, degrees) to the last bit, with one sine and cosine instead of three: the
    // rotations about x and y by zero make exactly the identity, which is then composed alike.
    static Quaternion EulerZ(float degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

    Vector3 eulerAngles() const;  // each in [0, 360)
    Quaternion normalized() const;
    // Inline: transforms compose these for every world-space query up their parents.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.9999990f; }
};

}  // namespace Engine
