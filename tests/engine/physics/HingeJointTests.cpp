// Hinges through real Box2D: the anchor holds while the body turns about it, limits and the motor
// bound and drive the turn, two bodies stay joined, and the joint follows its bodies' lives.
#include <gtest/gtest.h>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/time/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTests::PhysicsFixture;

namespace {

class HingeTest : public PhysicsFixture {
protected:
    // A plank 3 long and 0.2 thick centred at `at`, hinged at local point `anchor`.
    HingeJoint2D* Plank(Vector2 at, Vector2 anchor) {
        auto* plank = Box("Plank", at, {3, 0.2f});
        auto* hinge = plank->AddComponent<HingeJoint2D>();
        hinge->anchor(anchor);
        return hinge;
    }
    static Vector2 WorldAnchor(HingeJoint2D* h) {
        return Vector2(h->transform()->TransformPoint(Vector3(h->anchor())));
    }
};

TEST_F(HingeTest, APlankHingedAtOneEndSwingsDownAboutTheAnchorWhichStaysPut) {
    HingeJoint2D* hinge = Plank({0, 5}, {-1.5f, 0});  // hinged at its left end, (-1.5, 5)
    EXPECT_FALSE(hinge->isJoined());                  // made at the first step
    Steps(1);
    ASSERT_TRUE(hinge->isJoined());
    float lowest = 5;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        Vector2 a = WorldAnchor(hinge);
        ASSERT_NEAR(a.x, -1.5f, 0.02f) << "step " << i;
        ASSERT_NEAR(a.y, 5, 0.02f) << "step " << i;
        lowest = std::min(lowest, hinge->transform()->position().y);
    }
    // A pendulum: the centre passes right under the anchor, 1.5 below it, at full swing.
    EXPECT_NEAR(lowest, 3.5f, 0.05f);
    EXPECT_LT(hinge->jointAngle(), -45);  // clockwise (negative) as it falls on the right
}

TEST_F(HingeTest, LimitsBoundTheTurnAndTheMotorDrivesItAtItsSpeed) {
    HingeJoint2D* limited = Plank({0, 5}, {-1.5f, 0});
    limited->SetLimits(0, -30);  // given the wrong way round: the range is [-30, 0]
    limited->useLimits(true);
    EXPECT_FLOAT_EQ(limited->lowerAngle(), -30);
    HingeJoint2D* driven = Plank({0, -5}, {0, 0});
    driven->GetComponent<Rigidbody2D>()->gravityScale(0);
    driven->motorSpeed(90);
    driven->useMotor(true);
    RunFor(1, Time::fixedDeltaTime());
    EXPECT_NEAR(limited->jointAngle(), -30, 1.5f);
    EXPECT_NEAR(driven->jointAngle(), 90, 3);
    EXPECT_NEAR(driven->jointSpeed(), 90, 1);
    driven->motorSpeed(-45);  // at once, on the live joint
    RunFor(1, Time::fixedDeltaTime());
    EXPECT_NEAR(driven->jointAngle(), 45, 3);
}

TEST_F(HingeTest, TwoBodiesStayJoinedAtTheirAnchorsAsTheyFall) {
    auto* a = Box("A", {0, 5});
    auto* b = Box("B", {2, 5});
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->connectedBody(Body(a));
    hinge->anchor({-1, 0});  // B's left edge, on A's right edge
    Body(a)->angularVelocity(180);
    RunFor(1, Time::fixedDeltaTime());
    EXPECT_LT(a->transform()->position().y, 1);
    Vector2 onB = WorldAnchor(hinge);
    Vector2 onA = Vector2(a->transform()->TransformPoint(Vector3(hinge->connectedAnchor())));
    EXPECT_NEAR(hinge->connectedAnchor().x, 1, 1e-4f);
    EXPECT_LT(Vector2::Distance(onA, onB), 0.02f);
}

// The connected body going away takes the Box2D joint with it; the hinge is made again once the
// body is back, and destroying either object leaves nothing dangling (the sanitizers watch).
TEST_F(HingeTest, TheJointFollowsTheLivesOfItsBodies) {
    auto* a = Box("A", {0, 0}, {1, 1}, true, RigidbodyType2D::Static);
    auto* b = Box("B", {2, 0});
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->connectedBody(Body(a));
    hinge->anchor({-1, 0});
    Steps(1);
    ASSERT_TRUE(hinge->isJoined());
    Body(a)->enabled(false);
    EXPECT_FALSE(hinge->isJoined());
    Steps(5);
    EXPECT_FALSE(hinge->isJoined());
    Body(a)->enabled(true);
    Steps(1);
    EXPECT_TRUE(hinge->isJoined());
    Steps(60);
    EXPECT_LT(Vector2::Distance(WorldAnchor(hinge), {1, 0}), 0.02f);  // held by A's edge again
    Object::DestroyImmediate(a);
    EXPECT_FALSE(hinge->isJoined());
    Steps(5);
    Object::DestroyImmediate(b);
    Steps(1);
}

// A level check drops the world between plays and brings the bodies back into a new one: the
// hinge is made again there, holding its first anchor.
TEST_F(HingeTest, AHingeWhoseWorldIsResetIsMadeAgainInTheNextOne) {
    HingeJoint2D* hinge = Plank({0, 5}, {-1.5f, 0});
    Steps(30);
    ASSERT_TRUE(hinge->isJoined());
    PhysicsWorld::Reset();
    EXPECT_FALSE(hinge->isJoined());
    for (bool on : {false, true}) {
        Body(hinge->sceneObject())->enabled(on);
        hinge->GetComponent<Collider2D>()->enabled(on);
    }
    Steps(1);
    EXPECT_TRUE(hinge->isJoined());
    Steps(60);
    Vector2 a = WorldAnchor(hinge);
    EXPECT_NEAR(a.x, -1.5f, 0.02f);
    EXPECT_NEAR(a.y, 5, 0.02f);
    Object::DestroyImmediate(hinge->sceneObject());
    Steps(1);
}

TEST_F(HingeTest, AHingeFromAFileJoinsTheWorldAtItsAnchorAndItsCopyGetsAJointOfItsOwn) {
    SceneObject* door = scene->Adopt(ContentLoader::BuildTemplate(nlohmann::json::parse(R"({
        "name": "Door", "transform": {"position": [0, 2]},
        "components": [{"type": "Engine.Rigidbody2D"}, {"type": "Engine.BoxCollider2D", "size": [2, 0.2]},
                       {"type": "Engine.HingeJoint2D", "anchor": [1, 0], "useLimits": true,
                        "lowerAngle": 20, "upperAngle": -20}]})"),
                                                                  "door.json"));
    SceneObject* copy = Instantiate(door);
    copy->transform()->position({0, -2, 0});
    RunFor(2, Time::fixedDeltaTime());
    for (SceneObject* o : {door, copy}) {
        auto* hinge = o->GetComponent<HingeJoint2D>();
        ASSERT_TRUE(hinge->isJoined());
        EXPECT_NEAR(hinge->jointAngle(), 20, 1.5f);  // hinged at its right end, it swings anticlockwise
    }
    EXPECT_NEAR(WorldAnchor(door->GetComponent<HingeJoint2D>()).y, 2, 0.02f);
    EXPECT_NEAR(WorldAnchor(copy->GetComponent<HingeJoint2D>()).y, -2, 0.02f);
}

}  // namespace
