// Ray and line casts: first hit, start inside a collider, layer masks, triggers.
#include <gtest/gtest.h>
#include "engine/core/objects/Layers.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTests::PhysicsFixture;

namespace {

// The queries run without a step after the boxes are created, so shapes must be in the world as
// soon as their components are set up.
class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RayReturnsTheFirstHitWithPointNormalAndDistance) {
    auto* near = Box("Near", {3, 0}, {1, 1}, false);
    Box("Far", {6, 0}, {1, 1}, false);
    // The direction has length 2 on purpose: it gives the direction only, and the reach stays 10
    // m. The near face is at 3 - 0.5 = 2.5, so the fraction is 2.5 / 10 = 0.25.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->sceneObject(), near);
    EXPECT_NEAR(hit.point().x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal().x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance(), 2.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction(), 0.25f, 1e-4f);
    // The reach is a hard limit: 2.4 m ends just before the face at 2.5. The line casts below
    // check the same limit with end points in place of a direction and length.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10));
    EXPECT_TRUE(Physics2D::Linecast({0, 0}, {2.6f, 0}));
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {2.4f, 0}));
}

// Box2D's own ray test reports no hit on a polygon that contains the ray's start, so this case
// needs separate handling. The point is then the origin itself, compared exactly, and even a zero
// direction counts.
TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtDistanceZero) {
    auto* box = Box("Obstacle", {0, 0}, {2, 2});
    struct Case {
        Vector2 origin;
        Vector2 direction;
        float distance;
    };
    // Straight up by 0.01 as the drawing does, a zero direction, and a long ray outwards.
    for (Case c :
         {Case{{0.2f, 0.3f}, {0, 1}, 0.01f}, Case{{-0.9f, 0.9f}, {0, 0}, 1}, Case{{0, 0}, {1, 0}, 50}}) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(hit.collider()->sceneObject(), box);
        EXPECT_EQ(hit.distance(), 0);
        EXPECT_EQ(hit.point(), c.origin);
        // The obstacle has a body, unlike the boxes in the test above, so the hit must lead to it
        // as well.
        EXPECT_EQ(hit.rigidbody(), Body(box));
    }
}

// A drag can end a piece a hair past a whole number of steps: a ray so short that its end rounds
// onto its start in float. Box2D refuses such a ray (an assertion); the answer is no hit.
TEST_F(QueryTest, ARayTooShortToLeaveItsStartHitsNothing) {
    Box("Obstacle", {3, 0}, {1, 1});
    EXPECT_FALSE(Physics2D::Raycast({3.0f, 3.0f}, {0.6f, 0.8f}, 8.9e-8f));
}

TEST_F(QueryTest, MasksExcludeLayersAndTriggersAreHitUnlessExcluded) {
    Layers::SetName(8, "Wall");
    Layers::SetName(9, "Zone");
    auto* wall = Box("Wall", {3, 0}, {1, 1}, false);
    wall->layer(8);
    // The zone covers x from 1.25 to 1.75 and the wall 2.5 to 3.5, so with both layers in the mask
    // the trigger is the first hit.
    auto* zone = Box("Zone", {1.5f, 0}, {0.5f, 4}, false);
    zone->layer(9);
    zone->GetComponent<Collider2D>()->isTrigger(true);

    struct Case {
        std::vector<std::string> layers;
        const char* expected;  // nullptr: no hit
    };
    for (const Case& c : {Case{{"Wall"}, "Wall"}, Case{{"Zone"}, "Zone"}, Case{{"Wall", "Zone"}, "Zone"},
                          Case{{"Default"}, nullptr}}) {
        LayerMask mask = LayerMask::GetMask(c.layers);
        RaycastHit2D ray = Physics2D::Raycast({0, 0}, {1, 0}, 10, mask);
        // Starts at the wall's centre and is too short to leave it, so it hits exactly when the
        // mask contains the wall's layer, whatever the zone does.
        RaycastHit2D inside = Physics2D::Raycast({3, 0}, {1, 0}, 0.01f, mask);
        if (!c.expected) {
            EXPECT_FALSE(ray);
            EXPECT_FALSE(inside);
            // With no hit there is no collider to read a name from, so the checks below are
            // skipped.
            continue;
        }
        ASSERT_TRUE(ray) << c.expected;
        EXPECT_EQ(ray.collider()->sceneObject()->name(), c.expected);
        EXPECT_EQ(static_cast<bool>(inside), c.layers[0] == "Wall" || c.layers.size() == 2) << c.expected;
    }
}

TEST_F(QueryTest, HitReadsEmptyOnceItsColliderIsDestroyed) {
    auto* box = Box("Box", {2, 0}, {1, 1}, false);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 5);
    ASSERT_TRUE(hit);
    Object::DestroyImmediate(box);
    // The same hit object turns false without a new cast: it doesn't keep the collider alive and
    // notices that it is gone.
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5));
}

}  // namespace
