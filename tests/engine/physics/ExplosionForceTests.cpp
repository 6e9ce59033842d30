// The framework's explosion force on 2D bodies.
#include <gtest/gtest.h>
#include "framework/core/extensions/RigidBodyExtensions.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using KilnFramework::Runtime::RigidBodyExtensions;

namespace {

// The cases read the velocity after a single step, which works for both modes: a continuous force
// acts only during a step, and an impulse remains in the velocity.
class ExplosionForceTest : public PhysicsTests::PhysicsFixture {};

TEST_F(ExplosionForceTest, ForceFadesWithDistanceAndPointsTowardTheExplosion) {
    struct Case {
        const char* name;
        Vector2 at;
        float radius;
        float upwards;
        ForceMode2D mode;
        Vector2 expectedVelocity;  // after one step, mass 1, no gravity
    };
    // The strength falls off linearly, force · (1 - distance / radius). Half way that is 10 · (1 -
    // 2 / 4) = 5. The lift tilts the direction from (2, 0) to (2, 2), hence the factor s = 1/√2 on
    // each axis, but leaves the distance used for fading at 2. The last three cases must give
    // exactly no push: no reversed force outside the radius, and no division by a zero distance or
    // radius.
    const float dt = Time::fixedDeltaTime();
    const float s = 0.70710678f;
    const Case cases[] = {
        {"half way", {2, 0}, 4, 0, ForceMode2D::Force, {5 * dt, 0}},
        {"lifted", {2, 0}, 4, 2, ForceMode2D::Force, {5 * dt * s, 5 * dt * s}},
        {"impulse", {0, -1}, 2, 0, ForceMode2D::Impulse, {0, -5}},
        {"beyond the radius", {5, 0}, 4, 0, ForceMode2D::Force, {0, 0}},
        {"at the body", {0, 0}, 4, 0, ForceMode2D::Force, {0, 0}},
        {"no radius", {1, 0}, 0, 0, ForceMode2D::Force, {0, 0}},
    };
    for (const Case& c : cases) {
        auto* o = Box(c.name, {0, 0});
        Rigidbody2D& rb = *Body(o);
        rb.gravityScale(0);
        RigidBodyExtensions::AddExplosionForce(rb, 10, c.at, c.radius, c.upwards, c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocity.x, 1e-4f) << c.name;
        EXPECT_NEAR(rb.velocity().y, c.expectedVelocity.y, 1e-4f) << c.name;
        // The next body is created at the same origin, so this one must be gone or the two would
        // push each other apart.
        Object::DestroyImmediate(o);
    }
}

}  // namespace
