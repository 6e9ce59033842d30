#pragma once
// Conversions between engine values and Box2D's, and the planar pose of a transform. Internal
// to the physics layer.
#include <box2d/box2d.h>
#include <cmath>
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Transform.h"

namespace Engine {
class Collider2D;
}

namespace Engine::PhysicsDetail {

// Every fixture of the engine world carries its collider.
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The rotation about z in radians, read from where the rotation sends the x axis, so a transform
// tilted out of the plane still gives a sensible planar angle.
inline float PlanarAngle(const Quaternion& q) {
    Vector3 r = q * Vector3(1, 0, 0);
    return std::atan2(r.y, r.x);
}

inline b2Transform WorldPose(const Transform& t) {
    Vector3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(PlanarAngle(t.rotation())));
}

// Shortest signed difference between two angles in radians.
inline float DeltaRadians(float from, float to) {
    return std::remainder(to - from, 2.0f * Mathf::PI);
}

}  // namespace Engine::PhysicsDetail
