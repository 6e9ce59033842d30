/*
 * Builds, blends and decomposes rotations stored as x, y, z and the scalar w. Rotations made from
 * an angle put the sine of half of it on the axis and the cosine in w; in a product a * b, b
 * applies first. Where a formula breaks down (zero length, opposite directions, near-equal
 * rotations, x at 90 degrees), a separate branch gives a defined result.
 */
#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {
// Folds an angle into [0, 360): -90 gives 270 and 725 gives 5.
float NormalizeAngle(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative plus 360 rounds to exactly 360 in a float, which would break the upper
    // bound.
    if (r >= 360.0f) r -= 360.0f;
    // Tiny negative zero artefacts read as 0.
    if (std::fabs(r) < 1e-4f || std::fabs(r - 360.0f) < 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 e) {
    float hx = e.x * Mathf::Deg2Rad * 0.5f, hy = e.y * Mathf::Deg2Rad * 0.5f, hz = e.z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // Rotation about z first, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::EulerZ(float degrees) {
    float hz = degrees * Mathf::Deg2Rad * 0.5f;
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The product is not redundant: it turns a -0 sine into +0, as Euler does.
    return Quaternion{0, 0, 0, 1} * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return identity();
    // Opposite directions have no usable cross product, so a perpendicular to a serves as axis; if
    // a lies along right, up replaces right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing sin and 1 + cos of the full angle gives the half-angle form: for x to y, (0, 0,
    // 1, 1) becomes (0, 0, 0.707, 0.707).
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // sin(theta) nears zero here, so blend linearly instead of dividing by it.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With x at ±90 degrees, y and z turn about the same axis, so z becomes 0 and y carries both.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(Mathf::PI / 2, sinX);
        ey = std::atan2(2.0f * (x * z - w * y) * -1.0f, 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {NormalizeAngle(ex * Mathf::Rad2Deg), NormalizeAngle(ey * Mathf::Rad2Deg),
            NormalizeAngle(ez * Mathf::Rad2Deg)};
}

}  // namespace Engine
