// Motion of bodies: gravity, body types, forces, moves, transform sync, mass.
#include <gtest/gtest.h>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/time/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTests::PhysicsFixture;

namespace {

// The fixture has already run the first frame, so Steps(n) advances exactly n fixed steps. The
// expected numbers below rest on a step of 0.02 s, so 10 steps are 0.2 s.
class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, BoxFallsHalfGTSquaredInOneSecond) {
    auto* box = Box("Box", {0, 100});
    // Fifty steps give a drop of 9.81 · 0.02² · (50 · 51 / 2) ≈ 5.00 m against the exact 4.905 m,
    // which the 0.15 tolerance covers.
    RunFor(1.0, Time::fixedDeltaTime());
    float drop = 100 - box->transform()->position().y;
    // Box2D integrates velocity first (semi-implicit Euler): one step ahead of the exact curve,
    // about 2% over 50 steps.
    EXPECT_NEAR(drop, 0.5f * 9.81f, 0.15f);
    // One step changes the speed by about 0.196 m/s, so a tolerance of 0.05 also catches a step
    // too many or too few.
    EXPECT_NEAR(Body(box)->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(Body(box)->position().y, box->transform()->position().y, 1e-5f);
}

// Box2D stops the process on a negative damping; one read from a level file acts as none.
TEST_F(BodyTest, ANegativeDragActsAsNone) {
    // The negative values reach the body by two routes, component data here and the setters below,
    // and both have to end up as zero damping.
    auto loaded = ContentLoader::BuildTemplate(
        nlohmann::json::parse(
            R"({"name": "Loaded", "components": [{"type": "Engine.Rigidbody2D", "drag": -1.1,
            "angularDrag": -3}, {"type": "Engine.BoxCollider2D"}]})"),
        "inline.json");
    SceneObject* fromFile = scene->Adopt(std::move(loaded));
    auto* set = Box("Set", {5, 0});
    Body(set)->drag(-2);
    Body(set)->angularDrag(-2);
    // After 0.2 s of undamped fall the speed is 1.962 m/s. Even mild damping would move it by more
    // than the 1e-3 tolerance.
    Steps(10);
    EXPECT_NEAR(Body(fromFile)->velocity().y, -9.81f * 0.2f, 1e-3f);
    EXPECT_NEAR(Body(set)->velocity().y, -9.81f * 0.2f, 1e-3f);
}

TEST_F(BodyTest, GravityIsSettableAndScaledPerBody) {
    Physics2D::gravity({0, -20});
    auto* full = Box("Full", {0, 100});
    auto* half = Box("Half", {5, 100});
    Body(half)->gravityScale(0.5f);
    Steps(10);
    EXPECT_NEAR(Body(full)->velocity().y, -20 * 0.2f, 1e-3f);
    EXPECT_NEAR(Body(half)->velocity().y, -10 * 0.2f, 1e-3f);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndForces) {
    auto* k = Box("Kinematic", {0, 5}, {1, 1}, true, RigidbodyType2D::Kinematic);
    Body(k)->velocity({1, 0});
    // Both force modes are applied anew before each step, as a continuous force lasts for one step
    // only. The body still covers 1 m/s · 1 s = 1 m in x and keeps its y.
    for (int i = 0; i < 50; ++i) {
        Body(k)->AddForce({0, 1000});
        Body(k)->AddForce({0, 1000}, ForceMode2D::Impulse);
        Steps(1);
    }
    Vector3 p = k->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    EXPECT_EQ(Body(k)->velocity(), Vector2(1, 0));
}

TEST_F(BodyTest, ContinuousForceChangesVelocityForOneStepOnly) {
    auto* b = Box("Body", {0, 0});
    Body(b)->gravityScale(0);
    Body(b)->mass(2);
    Body(b)->AddForce({10, 0});
    Steps(1);
    // With these numbers the change is 10 · 0.02 / 2 = 0.1 m/s. A force left in place for the
    // three further steps would raise it to 0.4.
    float expected = 10 * Time::fixedDeltaTime() / 2;  // Δv = F·dt/m
    EXPECT_NEAR(Body(b)->velocity().x, expected, 1e-5f);
    Steps(3);
    EXPECT_NEAR(Body(b)->velocity().x, expected, 1e-5f);
    Body(b)->AddForce({0, 4}, ForceMode2D::Impulse);  // Δv = J/m at once
    // Read without a step in between: the impulse shows in the velocity immediately, 4 / 2 = 2
    // m/s.
    EXPECT_NEAR(Body(b)->velocity().y, 2.0f, 1e-5f);
}

TEST_F(BodyTest, MovePositionAndRotationTakeEffectInTheNextStepLastCallWinning) {
    auto* k = Box("Mover", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    // This target is replaced by the next call before any step runs, so the body must not pass
    // through or stop at (5, 5).
    Body(k)->MovePosition({5, 5});
    Body(k)->MovePosition({1, 0.5f});
    Body(k)->MoveRotation(30);
    // A move is only a request until the step, so the transform still reads the old place here.
    EXPECT_EQ(k->transform()->position(), Vector3(0, 0, 0));
    Steps(1);
    EXPECT_NEAR(k->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(k->transform()->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(Body(k)->rotation(), 30, 1e-3f);
    EXPECT_NEAR(k->transform()->eulerAngles().z, 30, 1e-3f);
    // The sweep velocity is gone after the step.
    EXPECT_EQ(Body(k)->velocity(), Vector2(0, 0));
    // A second step without a new request shows that the move is used up: leftover velocity would
    // carry the body past x = 1.
    Steps(1);
    EXPECT_NEAR(k->transform()->position().x, 1, 1e-4f);
}

TEST_F(BodyTest, MovedKinematicBodySweepsAndPushesDynamicBodies) {
    auto* pusher = Box("Pusher", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    auto* ball = Box("Ball", {1.2f, 0});
    Body(ball)->gravityScale(0);
    // The pusher advances 1 m in moves of 0.05 m. Its right face starts at 0.5 and the ball's left
    // face at 0.7, so they meet after about four moves. The face ends at 1.5, which puts the
    // ball's centre near 2 or beyond, well over the 1.7 asked for.
    for (int i = 1; i <= 20; ++i) {
        Body(pusher)->MovePosition({0.05f * i, 0});
        Steps(1);
    }
    EXPECT_GT(ball->transform()->position().x, 1.2f + 0.5f);
}

TEST_F(BodyTest, BodiesFollowTheirTransformAndAMovedParent) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = Box("Child", {1, 0});
    child->transform()->SetParent(parent->transform());
    Body(child)->gravityScale(0);
    Steps(1);
    // Only the parent is changed, and the body has to pick that up before the step. The child's
    // local (1, 0) turned by 90° becomes (0, 1), and adding the parent's (5, 2) gives (5, 3).
    parent->transform()->localPosition({5, 2, 0});
    parent->transform()->localEulerAngles({0, 0, 90});
    Steps(1);
    EXPECT_NEAR(Body(child)->position().x, 5, 1e-4f);
    EXPECT_NEAR(Body(child)->position().y, 3, 1e-4f);
    EXPECT_NEAR(Body(child)->rotation(), 90, 1e-3f);
    // The write-back keeps the child's world placement under its parent.
    EXPECT_NEAR(child->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(child->transform()->localPosition().x, 1, 1e-4f);

    auto* wall = Box("Wall", {0, 0}, {1, 1}, false);
    wall->transform()->localPosition({20, 0, 0});
    // Without a step, this call is what carries the moved transform into the physics world, so the
    // queries below find the wall at its new place and not at the old one.
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Physics2D::OverlapPoint({20, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

// Edges have no area, so Box2D derives no mass from them, and it recomputes mass data when a body
// changes type. The mass and centre set while kinematic must survive that change.
TEST_F(BodyTest, LineBodyKeepsItsCentreOfMassAndMassWhenTurnedDynamic) {
    auto* line = SceneObject::Create("Line");
    auto* rb = line->AddComponent<Rigidbody2D>();
    rb->bodyType(RigidbodyType2D::Kinematic);
    rb->mass(3);
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {2, 0}, {2, 2}});
    rb->centerOfMass({0.5f, 0.2f});
    rb->bodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(rb->centerOfMass(), Vector2(0.5f, 0.2f));
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_GT(rb->inertia(), 0);  // an edge-only body still turns
    Steps(5);
    EXPECT_LT(line->transform()->position().y, 0);
    rb->ResetCenterOfMass();
    // The segments are both 2 m long with midpoints (1, 0) and (2, 1), which average to (1.5,
    // 0.5).
    EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-4f);  // centroid of the two equal segments
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
}

TEST_F(BodyTest, DisabledBodyKeepsItsMotionAndColliderFallsBackToStatic) {
    auto* b = Box("Body", {0, 0});
    Body(b)->gravityScale(0);
    Body(b)->velocity({2, 0});
    auto* box = b->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), Body(b));
    Body(b)->enabled(false);
    // Without an enabled body the collider keeps a shape but belongs to no body, so it stands
    // still: at 2 m/s the three steps would otherwise move it 0.12 m.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->hasShape());
    Steps(3);
    EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 0));
    Body(b)->enabled(true);
    EXPECT_EQ(box->attachedRigidbody(), Body(b));
    // The velocity set before disabling is back unchanged, so it has to be kept while the body is
    // out of the simulation.
    EXPECT_EQ(Body(b)->velocity(), Vector2(2, 0));
}

}  // namespace
