// The hint line, its rewarded button and the tutorial hand, on the first level and on others.
#include <gtest/gtest.h>
#include "engine/core/objects/Transform.h"
#include "game/hints/Hint.h"
#include "game/hints/Tutorial.h"
#include "tests/game/play/LoopFixture.h"

using namespace Game;
using Engine::Vector3;

namespace {

// Builds a small play scene from JSON and checks what a player would see of the hint. Each test
// spawns a level with its own points, posts it as loaded under a chosen index, then drives the
// scene with frames, clicks and scripted advert answers. The index decides the way in: at 0 the
// line and the hand appear by themselves, at 3 the line waits for a rewarded advert.
// EventDrawComplete hides whatever is showing.
class Hints : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The hand's numbers set the frame counts used below: at speed 4 a segment of length 2
        // takes 2 / 4 = 0.5 s, or 30 frames, and the loop delay adds another 30 at the end of the
        // path.
        auto* root = Spawn(R"({"name": "Play", "children": [
            {"name": "Hint", "components": [{"type": "Engine.LineRenderer"}, {"type": "Game.Hint"},
                                            {"type": "Game.HintButton", "_btnHint": {"ref": "UI/Button"}}]},
            {"name": "Tutorial", "components": [{"type": "Game.Tutorial", "_handTransform": {"ref": "Tutorial/Hand"},
                                                 "_moveSpeed": 4, "_loopDelay": 0.5}],
             "children": [{"name": "Hand"}]},
            {"name": "UI", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Canvas"}],
             "children": [{"name": "Button", "transform": {"kind": "rect", "sizeDelta": [200, 200]},
                           "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"},
                                          {"type": "Game.UIButtonRewardedAd", "_placement": "hint"}]}]}]})");
        hint = root->transform()->Find("Hint")->sceneObject()->GetComponent<Hint>();
        tutorial = root->transform()->Find("Tutorial")->sceneObject()->GetComponent<Tutorial>();
        button = root->transform()->Find("UI/Button")->sceneObject();
    }
    // The points are pasted into the JSON as they are, so they must be a JSON array of [x, y, z]
    // triples; "[]" gives a level without a hint.
    Level* LevelWithHint(const std::string& points) {
        return Spawn(
                   R"({"name": "Level", "components": [{"type": "Game.Level", "_inkAmount": 10, "_hintPoints": )" +
                   points + "}]}")
            ->GetComponent<Level>();
    }
    // The index is stored before the event goes out, so whoever answers the event already reads
    // the new one.
    void Load(int index, Level* level) {
        DataMaster::levelIndex(index);
        PostLevelLoaded(level);
    }
    // An enabled line with no points draws nothing, so both conditions are needed.
    bool LineShown() const { return hint->line()->enabled() && hint->line()->positionCount() > 0; }
    bool ButtonShown() const { return button->activeSelf(); }
    bool HandShown() const { return tutorial->hand()->sceneObject()->activeSelf(); }
    Vector3 Hand() const { return tutorial->hand()->position(); }
    bool ClickHint() { return driver.Click(button->GetComponent<Engine::Button>()); }

    Hint* hint = nullptr;
    Tutorial* tutorial = nullptr;
    Engine::SceneObject* button = nullptr;
    const char* path = "[[0, 0, 0], [2, 0, 0], [2, 2, 0]]";
};

TEST_F(Hints, TheFirstLevelShowsLineAndHandAndOthersOfferTheButtonUntilTheLineIsDrawn) {
    for (int index : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "level index " << index);
        Load(index, LevelWithHint(path));
        EXPECT_EQ(LineShown(), index == 0);
        EXPECT_EQ(ButtonShown(), index != 0);
        EXPECT_EQ(HandShown(), index == 0);
        if (index == 0) {
            EXPECT_EQ(hint->line()->positionCount(), 3);
            EXPECT_EQ(Hand(), (Vector3{0, 0, 0}));
        }
        // Ten frames put the hand about 0.67 along its first segment (10 / 60 x 4), so at index 0
        // the event arrives in mid-movement.
        Step(10);
        KilnFramework::Runtime::StaticBus<EventDrawComplete>::Post();
        EXPECT_FALSE(LineShown());
        EXPECT_FALSE(ButtonShown());
        EXPECT_FALSE(HandShown());
    }
}

TEST_F(Hints, AWatchedAdvertShowsTheHintUntilTheLevelIsMadeAgain) {
    Level* level = LevelWithHint(path);
    Load(3, level);
    ASSERT_TRUE(ClickHint());
    ads->CloseRewarded(false);  // closed early
    EXPECT_FALSE(LineShown());
    EXPECT_TRUE(ButtonShown());
    // With no advert ready the click still lands, but no reward is left pending and the button
    // stays, so the player can ask again.
    ads->rewardedReady = false;
    ASSERT_TRUE(ClickHint());
    EXPECT_FALSE(ads->pendingReward) << "none ready: answered at once";
    EXPECT_TRUE(ButtonShown());
    ads->rewardedReady = true;
    ASSERT_TRUE(ClickHint());
    ads->CloseRewarded(true);
    EXPECT_TRUE(LineShown());
    EXPECT_EQ(hint->line()->GetPosition(2), (Vector3{2, 2, 0}));
    EXPECT_FALSE(ButtonShown());
    Load(3, level);  // a loss brings the level back: the hint is not remembered
    EXPECT_FALSE(LineShown());
    EXPECT_TRUE(ButtonShown());
}

TEST_F(Hints, ALevelWithoutHintPointsShowsNothingAfterTheAdvert) {
    Load(3, LevelWithHint("[]"));
    ASSERT_TRUE(ClickHint());
    ads->CloseRewarded(true);
    EXPECT_FALSE(LineShown());
    EXPECT_FALSE(ButtonShown());
}

TEST_F(Hints, TheHandTracesThePathAtItsSpeedWaitsAndStartsAgain) {
    Level* level = LevelWithHint(path);
    Load(0, level);
    Step(30);  // 0.5 s: the first segment, 2 long at 4 per second
    EXPECT_NEAR(Vector3::Distance(Hand(), {2, 0, 0}), 0, 1e-4);
    Step(30);
    EXPECT_NEAR(Vector3::Distance(Hand(), {2, 2, 0}), 0, 1e-4);
    Step(29);  // the wait at the end
    EXPECT_NEAR(Vector3::Distance(Hand(), {2, 2, 0}), 0, 1e-4);
    // Of these 29 + 3 frames 30 are the delay, which leaves about two of the new pass: x near 2 x
    // 4 / 60 = 0.13.
    Step(3);
    EXPECT_LT(Hand().x, 1.0f) << "back at the start and on its way again";
    EXPECT_NEAR(Hand().y, 0, 1e-4);

    KilnFramework::Runtime::StaticBus<EventDrawComplete>::Post();
    Vector3 stopped = Hand();
    Step(10);
    EXPECT_EQ(Hand(), stopped);
    Load(0, level);  // the first level lost and played again: the hand loops again
    EXPECT_TRUE(HandShown());
    Step(30);
    EXPECT_NEAR(Vector3::Distance(Hand(), {2, 0, 0}), 0, 1e-4);
}

TEST_F(Hints, AOnePointPathHoldsTheHandOnThatPoint) {
    Load(0, LevelWithHint("[[1, 1, 0]]"));
    // Four times 20 frames is about 1.33 s, longer than the 0.5 s delay, so this also covers the
    // moment when a path without length would start over.
    for (int i = 0; i < 4; ++i) {
        Step(20);
        EXPECT_EQ(Hand(), (Vector3{1, 1, 0}));
    }
    EXPECT_TRUE(HandShown());
}

}  // namespace
