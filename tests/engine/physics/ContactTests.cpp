// Contact and trigger delivery: who collides, the first contact point, safety under destruction.
#include <gtest/gtest.h>
#include "engine/core/objects/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTests::ContactLog;
using PhysicsTests::PhysicsFixture;

namespace {

// The logs are attached before the steps run, because a log holds only the enter hooks that arrive
// after it was added.
class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, ContactPointLiesOnTheTouchingEdgeAndBothSidesHearIt) {
    auto* ground = Box("Ground", {0, -0.5f}, {10, 1}, false);  // top edge at y = 0
    auto* box = Box("Box", {0.3f, 1});
    auto* boxLog = Log(box);
    auto* groundLog = Log(ground);
    // The box has 0.5 m to fall, about 16 steps, and then rests for the remainder of the 60.
    // Exactly one entry on each side means that lasting contact doesn't repeat the enter hook.
    Steps(60);
    ASSERT_EQ(boxLog->collisions.size(), 1u);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const auto& hit = boxLog->collisions[0];
    EXPECT_EQ(hit.other, "Ground");
    // A flat box landing on a flat top touches along an edge, which Box2D describes with two
    // points.
    EXPECT_EQ(hit.points, 2);
    EXPECT_NEAR(hit.point.y, 0, 2 * b2_linearSlop);
    // The touching edge spans the box's width, x from -0.2 to 0.8, so the point must lie there and
    // not merely somewhere on the 10 m ground.
    EXPECT_GE(hit.point.x, 0.3f - 0.5f - 1e-3f);
    EXPECT_LE(hit.point.x, 0.3f + 0.5f + 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);   // toward the receiver
    EXPECT_GT(hit.relativeVelocity.y, 0);  // the ground rises toward the falling box
    EXPECT_EQ(groundLog->collisions[0].other, "Box");
    EXPECT_NEAR(groundLog->collisions[0].normal.y, -1, 1e-4f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);  // resting on the ground
}

TEST_F(ContactTest, TriggerReportsEnterToBothSidesAndNoContact) {
    auto* zone = Box("Zone", {0, 0}, {4, 1}, false);
    zone->GetComponent<Collider2D>()->isTrigger(true);
    auto* ball = Box("Ball", {0, 2});
    auto* zoneLog = Log(zone);
    auto* ballLog = Log(ball);
    ballLog->enabled(false);  // hooks reach disabled components too
    // Sixty steps are a free fall of about 7 m, enough to enter the zone and leave it again. One
    // entry for each side shows that passing through reports a single enter.
    Steps(60);
    EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"Zone"});
    EXPECT_TRUE(zoneLog->collisions.empty());
    EXPECT_TRUE(ballLog->collisions.empty());
    EXPECT_LT(ball->transform()->position().y, -2);  // fell through
}

// A contact needs at least one dynamic side and a layer pair that isn't ignored. Each case starts
// with the boxes overlapping by 0.1 m, so the outcome depends on these rules and not on whether
// the mover arrives.
TEST_F(ContactTest, WhoCollidesFollowsBodyTypesAndTheLayerMatrix) {
    struct Case {
        const char* name;
        RigidbodyType2D moving;
        // When false, the other side is a bare collider, and the body type given in the next field
        // has no effect.
        bool otherHasBody;
        RigidbodyType2D other;
        bool ignoreLayers;
        bool contact;
    };
    const Case cases[] = {
        {"dynamic-static collider", RigidbodyType2D::Dynamic, false, RigidbodyType2D::Static, false, true},
        {"kinematic-dynamic", RigidbodyType2D::Kinematic, true, RigidbodyType2D::Dynamic, false, true},
        {"kinematic-static collider", RigidbodyType2D::Kinematic, false, RigidbodyType2D::Static, false,
         false},
        {"kinematic-kinematic", RigidbodyType2D::Kinematic, true, RigidbodyType2D::Kinematic, false, false},
        {"static-static", RigidbodyType2D::Static, true, RigidbodyType2D::Static, false, false},
        {"dynamic-static, layers ignored", RigidbodyType2D::Dynamic, false, RigidbodyType2D::Static, true,
         false},
    };
    Layers::SetName(10, "Ghost");
    for (const Case& c : cases) {
        // Set for each case before its objects exist, so the pair is already decided when their
        // shapes can first meet.
        Layers::IgnoreCollision(0, 10, c.ignoreLayers);
        auto* mover = Box("Mover", {0, 0.4f}, {1, 1}, true, c.moving);
        Body(mover)->gravityScale(0);
        if (c.moving != RigidbodyType2D::Static) Body(mover)->velocity({0, -1});
        auto* other = Box("Other", {0, -0.5f}, {4, 1}, c.otherHasBody, c.other);
        other->layer(10);
        if (c.otherHasBody) Body(other)->gravityScale(0);
        auto* log = Log(other);
        Steps(30);
        EXPECT_EQ(!log->collisions.empty(), c.contact) << c.name;
        // Both go at once, since a box left over from this case would overlap those of the next.
        Object::DestroyImmediate(mover);
        Object::DestroyImmediate(other);
    }
    // The last case leaves the pair ignored, so it is switched back here.
    Layers::IgnoreCollision(0, 10, false);
}

// Destroys the other side, and its own object, from the contact hook.
struct Destroyer : Component {
    int calls = 0;
    // The other object may already be gone, hence the null check. Its own object goes last, after
    // the final use of a member, because this component is destroyed with it.
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++calls;
        if (SceneObject* o = c.sceneObject()) Object::DestroyImmediate(o);
        Object::DestroyImmediate(sceneObject());
    }
};

TEST_F(ContactTest, HooksMayDestroyEitherSideDuringDelivery) {
    // Both sides carry a Destroyer, so whichever hook runs first removes the receiver of the other
    // one. The ContactLog behind the ball's Destroyer adds another receiver on an object that is
    // destroyed during delivery. Three pairs, 5 m apart, make several such contacts.
    for (int i = 0; i < 3; ++i) {
        Box("Ground", {i * 5.0f, -0.5f}, {2, 1}, false)->AddComponent<Destroyer>();
        auto* ball = SceneObject::Create("Ball");
        ball->transform()->localPosition({i * 5.0f, 0.6f, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>();
        ball->AddComponent<Destroyer>();
        ball->AddComponent<ContactLog>();
    }
    Steps(30);
    // The rays run from x = -5 to 15 and so cross all three places, one at the height of the balls
    // and one at that of the grounds. A shape left in the world would be hit.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {1, 0}, 20));
    EXPECT_FALSE(Physics2D::Raycast({-5, -0.5f}, {1, 0}, 20));
    EXPECT_EQ(scene->roots().size(), 0u);
}

TEST_F(ContactTest, ObjectsDestroyedMidFrameLeaveTheWorldCleanly) {
    auto* ground = Box("Ground", {0, -0.5f}, {10, 1}, false);
    auto* ball = Box("Ball", {0, 0.6f});
    Log(ground);
    Object::Destroy(ball);  // deferred to the end of the frame, after the step's contacts
    // The ball starts 0.1 m above the ground and falls only about 4 mm in this step, so it is
    // removed before it can touch. Left alive, it would land within the next 30 steps and fill the
    // log.
    Steps(1);
    Steps(30);
    EXPECT_EQ(ground->GetComponent<ContactLog>()->collisions.size(), 0u);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0.6f}));
}

}  // namespace
