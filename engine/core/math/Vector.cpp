/*
 * Holds the vector operations that need trigonometry: measuring an angle and turning one vector
 * toward another. RotateTowards handles direction and length separately, then multiplies them
 * together. When either vector is too short to have a direction, it falls back to the
 * straight-line MoveTowards above it.
 */
#include "engine/core/math/Vector.h"

#include <algorithm>

namespace Engine {

namespace {
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m < 1e-7f) return target;
    return current + d / m * maxDelta;
}
}  // namespace

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude) {
    float curMag = current.magnitude();
    float tgtMag = target.magnitude();
    if (curMag < 1e-6f || tgtMag < 1e-6f) return MoveTowards(current, target, maxMagnitude);
    Vector3 a = current / curMag;
    Vector3 b = target / tgtMag;
    float dot = Mathf::Clamp(Dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(dot);
    // Length moves on its own: from (2, 0, 0) toward (0, 4, 0) with 30 degrees and 1 unit allowed,
    // the result has length 3 and is about (2.6, 1.5, 0).
    float newMag = Mathf::MoveTowards(curMag, tgtMag, maxMagnitude);
    if (angle <= maxRadians || angle < 1e-7f) return b * newMag;
    // Rotation axis; for opposite vectors pick any axis perpendicular to `a`.
    Vector3 axis = Cross(a, b);
    float axisLen = axis.magnitude();
    if (axisLen < 1e-7f) {
        // The helper axis must not be nearly parallel to `a`, or this cross product would vanish
        // as well.
        axis = std::fabs(a.z) < 0.9f ? Cross(a, Vector3{0, 0, 1}) : Cross(a, Vector3{1, 0, 0});
        axisLen = axis.magnitude();
    }
    axis = axis / axisLen;
    // Rodrigues' rotation of `a` around `axis` by maxRadians.
    float c = std::cos(maxRadians), s = std::sin(maxRadians);
    Vector3 rotated = a * c + Cross(axis, a) * s + axis * (Dot(axis, a) * (1.0f - c));
    return rotated.normalized() * newMag;
}

}  // namespace Engine
