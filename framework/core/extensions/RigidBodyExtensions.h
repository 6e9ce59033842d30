#pragma once
// Extension operations for 2D rigid bodies. Main thread.
#include "engine/core/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"

namespace KilnFramework::Runtime {

class RigidBodyExtensions {
public:
    // Adds a force that fades linearly from `force` at the explosion point to 0 at `radius`.
    // The direction runs from the body toward the explosion point, lifted by upwardsModifier
    // on y when that is not 0. A body at the point itself (within 1e-5) or a radius of 0 or
    // less gets no force.
    static void AddExplosionForce(Engine::Rigidbody2D& body, float force, Engine::Vector2 explosionPosition,
                                  float radius, float upwardsModifier = 0,
                                  Engine::ForceMode2D mode = Engine::ForceMode2D::Force);
};

}  // namespace KilnFramework::Runtime
