#include "framework/core/extensions/RigidBodyExtensions.h"

#include "engine/core/math/Mathf.h"

namespace KilnFramework::Runtime {

void RigidBodyExtensions::AddExplosionForce(Engine::Rigidbody2D& body, float force,
                                            Engine::Vector2 explosionPosition, float radius,
                                            float upwardsModifier, Engine::ForceMode2D mode) {
    if (!(radius > 0)) return;  // no reach; also keeps distance / radius finite
    Engine::Vector2 d = explosionPosition - body.position();
    float distance = d.magnitude();
    if (upwardsModifier != 0) d.y += upwardsModifier;
    // normalized() answers zero at 1e-5 or less: a body at the explosion point gets no push.
    Engine::Vector2 direction = d.normalized();
    float magnitude = force * (1 - Engine::Mathf::Clamp01(distance / radius));
    body.AddForce(direction * magnitude, mode);
}

}  // namespace KilnFramework::Runtime
