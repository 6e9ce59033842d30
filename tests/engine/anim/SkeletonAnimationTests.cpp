/*
 * Samples a small three-bone rig through SkeletonAnimation and checks the poses against values
 * worked out by hand. SetAnimation puts a clip on a numbered track, Advance or the frame loop
 * moves its time, and bonePose and boneWorldPosition read the result. Tracks are laid over the
 * setup pose, a higher one over a lower. The last tests load the dog's skeleton from the content
 * folder and check the range of a shape's drawing order.
 */
#include <gtest/gtest.h>
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/content/Resources.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
// An arm on a root with a hand at its tip, and three clips keying the arm.
const char* kRig = R"({
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "position": [1, 0] },
    { "name": "hand", "parent": "arm", "position": [1, 0] } ],
  "clips": [
    { "name": "swing", "length": 1, "bones": { "arm": {
        "rotation": [ {"time": 0, "value": 0, "ease": "InQuad"}, {"time": 1, "value": 90} ],
        "position": [ {"time": 0, "value": [1, 0], "ease": "Step"}, {"time": 0.5, "value": [1, 2]} ] } } },
    { "name": "nod", "length": 2, "bones": { "hand": {
        "scale": [ {"time": 0, "value": 1, "ease": "OutQuad"}, {"time": 2, "value": [3, 1]} ] } } },
    { "name": "reach", "length": 1, "bones": { "arm": {
        "position": [ {"time": 0, "value": [1, 0]}, {"time": 1, "value": [3, 0]} ] } } } ]
})";

class SkeletonAnimationTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rig = Skeleton::FromJson(nlohmann::json::parse(kRig), "rig.json");
        rig->name("rig");
        player = SceneObject::Create("Dog")->AddComponent<SkeletonAnimation>();
        player->skeleton(rig.get());
    }
    std::unique_ptr<Skeleton> rig;
    SkeletonAnimation* player = nullptr;
};
}  // namespace

TEST_F(SkeletonAnimationTest, SamplesKeysWithTheirEasesLoopingOrHolding) {
    // InQuad squares the time: at 0.25 the turn is 90 * 0.0625 = 5.625 degrees. A looping 2.5
    // wraps to 0.5 and so gives the same pose as the first case.
    struct Case {
        bool loop;
        float time, rotation, y;
    } cases[] = {
        {false, 0.5f, 22.5f, 2},    // InQuad halfway: a quarter of the turn; Step jumps at its next key
        {false, 0.25f, 5.625f, 0},  // before the step's next key: held
        {false, 1.75f, 90, 2},      // past the end: the last pose holds
        {true, 1.25f, 5.625f, 0},   // looping wraps to 0.25
        {true, 2.5f, 22.5f, 2},
    };
    for (auto& c : cases) {
        // Setting a clip puts its track back to time 0, even when the same clip is already there,
        // so each case's time counts from the start.
        ASSERT_TRUE(player->SetAnimation(0, "swing", c.loop));
        player->Advance(c.time);
        BonePose arm = player->bonePose("arm");
        EXPECT_NEAR(arm.rotation, c.rotation, 1e-4f) << "loop " << c.loop << " t " << c.time;
        EXPECT_NEAR(arm.position.y, c.y, 1e-5f) << "loop " << c.loop << " t " << c.time;
    }
    ASSERT_TRUE(player->SetAnimation(0, "nod", false));
    // Half of the 2 s clip: OutQuad gives 1 - 0.5 * 0.5 = 0.75, so x goes from 1 to 2.5. The first
    // key's single number stands for both axes, which is why y stays at 1.
    player->Advance(1);
    BonePose hand = player->bonePose("hand");
    EXPECT_NEAR(hand.scale.x, 1 + 2 * 0.75f, 1e-5f) << "OutQuad at half time covers three quarters";
    EXPECT_NEAR(hand.scale.y, 1, 1e-5f);
}

TEST_F(SkeletonAnimationTest, NewClipOnATrackReplacesTheOldAndRestarts) {
    player->SetAnimation(0, "swing", true);
    player->Advance(0.5f);
    // Nod keys only the hand. What swing did to the arm at 0.5 (22.5 degrees, y at 2) has to go
    // without waiting for an Advance.
    ASSERT_TRUE(player->SetAnimation(0, "nod", true));
    EXPECT_EQ(player->currentClipName(0), "nod");
    EXPECT_EQ(player->trackTime(0), 0);
    EXPECT_EQ(player->bonePose("arm").rotation, 0) << "the arm is back at its setup pose";
    EXPECT_NEAR(player->bonePose("arm").position.x, 1, 1e-6f);
    EXPECT_EQ(player->currentClipName(1), "");
}

TEST_F(SkeletonAnimationTest, HigherTrackOverridesWhatItKeys) {
    player->SetAnimation(0, "swing", true);
    // Reach keys the position alone: halfway from x 1 to 3 is 2, and its y of 0 replaces swing's 2
    // instead of mixing with it.
    player->SetAnimation(1, "reach", true);
    player->Advance(0.5f);
    BonePose arm = player->bonePose("arm");
    EXPECT_NEAR(arm.rotation, 22.5f, 1e-4f) << "rotation from track 0";
    EXPECT_NEAR(arm.position.x, 2, 1e-5f) << "position from track 1";
    EXPECT_NEAR(arm.position.y, 0, 1e-5f);
}

TEST_F(SkeletonAnimationTest, FramesAdvanceByScaledTimeAndTimeScaleZeroFreezes) {
    player->timeScale(0);
    player->SetAnimation(0, "swing", true);
    RunFor(0.5);
    EXPECT_EQ(player->trackTime(0), 0);
    EXPECT_EQ(player->bonePose("arm").rotation, 0);
    player->timeScale(1);
    RunFor(0.5);
    // Time passes in whole frames, so 0.5 is met only within 0.02. Even at 0.48 the arm is at 90 *
    // 0.2304 = 20.7 degrees, above the 20 asked for below.
    EXPECT_NEAR(player->trackTime(0), 0.5f, 0.02f);
    float frozen = player->bonePose("arm").rotation;
    EXPECT_GT(frozen, 20);
    player->timeScale(0);
    RunFor(0.5);
    EXPECT_EQ(player->bonePose("arm").rotation, frozen);
    // The player's own scale and the global one each stop it alone. The global one is shared, so
    // the test puts it back at the end.
    Time::timeScale(0);
    player->timeScale(1);
    RunFor(0.5);
    EXPECT_EQ(player->bonePose("arm").rotation, frozen) << "a paused game freezes the skeleton too";
    Time::timeScale(1);
}

TEST_F(SkeletonAnimationTest, MissingClipIsReportedOnceAndKeepsThePose) {
    TestSupport::LogCapture log;
    player->SetAnimation(0, "swing", true);
    player->Advance(0.5f);
    EXPECT_FALSE(player->SetAnimation(0, "dance", true));
    EXPECT_FALSE(player->SetAnimation(0, "dance", true));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("dance"));
    EXPECT_EQ(player->currentClipName(0), "swing");
    EXPECT_NEAR(player->bonePose("arm").rotation, 22.5f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, BonesPlaceThroughTheHierarchyAndFlip) {
    player->transform()->position({5, 0, 0});
    player->SetAnimation(0, "swing", false);
    player->Advance(1);  // arm turned 90 degrees, lifted to y = 2
    // The hand's offset (1, 0) turned by 90 degrees is (0, 1); with the arm at (1, 2) that makes
    // (1, 3), and the object at x 5 moves it to (6, 3). The flip mirrors x about the object: 5 - 1
    // = 4.
    Vector3 hand = player->boneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 6, 1e-4f);
    EXPECT_NEAR(hand.y, 3, 1e-4f);
    player->flipX(true);
    hand = player->boneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 4, 1e-4f);
    EXPECT_NEAR(hand.y, 3, 1e-4f);
}

TEST_F(SkeletonAnimationTest, DogSkeletonLoadsCleanWithItsClips) {
    TestSupport::LogCapture log;
    auto* dog = Resources::Load<Skeleton>("anim/pawlo");
    ASSERT_NE(dog, nullptr);
    EXPECT_TRUE(log.lines.empty()) << (log.lines.empty() ? "" : log.lines.front().second);
    for (const char* clip : {"idle", "die", "win"}) EXPECT_NE(dog->FindClip(clip), nullptr) << clip;
    EXPECT_GE(dog->drawOrder().size(), 8u);
    player->skeleton(dog);
    player->SetAnimation(0, "idle", true);
    RunFor(0.3);
    Bounds b = player->bounds();
    EXPECT_GT(b.size().x, 0.5f);
    EXPECT_LT(b.size().x, 4);
}

// A shape's drawing order is an int: one past its range is refused with a reason instead of being
// converted (undefined, and a trap in the fuzz build); fractions still drop to the whole number.
TEST(SkeletonShapes, AnOrderPastAnIntIsRefusedWithAReason) {
    struct Case {
        const char* order;
        bool kept;
        int drawn;
    };
    // 2147483648 is one past the largest int, while -2147483648 is the smallest and is kept. That
    // one is written as -2147483647 - 1 because 2147483648 alone doesn't fit an int and the minus
    // is applied after it.
    const Case cases[] = {{"6.7e19", false, 0}, {"-1e20", false, 0}, {"2147483648", false, 0},
                          {"-2147483648", true, -2147483647 - 1}, {"3.5", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        TestSupport::LogCapture log;
        auto skeleton = Skeleton::FromJson(
            nlohmann::json::parse(std::string(R"({"bones": [{"name": "root", "shapes": [{"order": )") + c.order +
                                  R"(, "picture": {"size": [1, 1], "shapes": []}}]}]})"),
            "order.json");
        ASSERT_EQ(skeleton->bones().size(), 1u);
        const auto& shapes = skeleton->bones()[0].shapes;
        // A refused order drops its shape but leaves the bone. The assert has to come before
        // shapes[0] is read.
        ASSERT_EQ(shapes.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(shapes[0].order, c.drawn);
        }
        EXPECT_EQ(log.Contains("\"order\" must be"), !c.kept);
    }
}
