// The result popup's animations: the star reveal for 0 to 3 stars and the coin flight's timings;
// and the win or lose banner that scales in when a play ends.
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/objects/Transform.h"
#include "game/result/LevelResultNotification.h"
#include "game/result/ViewLevelCompleteCoin.h"
#include "game/result/ViewLevelCompleteStar.h"
#include "tests/game/play/LoopFixture.h"

using namespace Game;

namespace {

using ResultAnimation = TestSupport::LoopFixture;

// The fixture's setup has already spent the frame without length, so every Step here advances the
// animation by a sixtieth of a second and the frame counts below can be exact.
TEST_F(ResultAnimation, StarsEarnedAppearOneByOneAndTheOthersStayHidden) {
    // Stars at 0.5 s, then every 0.3 s (0.2 s of growth and 0.1 s between).
    const float appearsAt[] = {0.5f, 0.8f, 1.1f};
    // Zero stars walks the same timeline as the other cases, so a star revealed by mistake is
    // caught at the moment it would have appeared.
    for (int earned = 0; earned <= 3; ++earned) {
        SCOPED_TRACE(testing::Message() << earned << " stars");
        auto* view = Spawn(R"({"name": "Stars", "transform": {"kind": "rect"},
            "components": [{"type": "Game.ViewLevelCompleteStar", "_stars": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}],
                            "_delay": 0.5, "_scaleValue": 3, "_scaleDuration": 0.2, "_scaleEase": "Linear",
                            "_fadeDuration": 0.2, "_delayBetween": 0.1}],
            "children": [{"name": "A", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Image"}]},
                         {"name": "B", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Image"}]},
                         {"name": "C", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Image"}]}]})")
                         ->GetComponent<ViewLevelCompleteStar>();
        // The view is checked before any Step, so Construct itself has to hide all three stars
        // rather than leave it to the first frame.
        view->Construct(earned);
        auto shown = [&](int i) { return view->stars()[i]->sceneObject()->activeSelf(); };
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown(i));
        int frame = 0;
        for (int i = 0; i < 3; ++i) {
            // The cast truncates, so adding 0.5 rounds to the nearest frame: 30, 48 and 66.
            int at = static_cast<int>(appearsAt[i] * 60 + 0.5f);  // give or take a frame's rounding
            // This stops two frames before the star is due, and the Step(3) below ends one frame
            // after it. For the second star that is 48 - 2 - 31 = 15 frames, to frame 46, then on
            // to 49.
            Step(at - 2 - frame);
            EXPECT_FALSE(shown(i)) << "star " << i << " before its time";
            Step(3);
            frame = at + 1;
            EXPECT_EQ(shown(i), i < earned) << "star " << i;
            // Scale falls from 3 to 1 over 12 frames, about 0.17 a frame, so a star that has just
            // appeared is still above 2.5.
            if (i < earned)
                EXPECT_GT(view->stars()[i]->transform()->localScale().x, 2.5f) << "growing from 3";
        }
        // This runs to frame 97, well past frame 78, where the last star finishes growing and
        // fading.
        Step(30);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown(i), i < earned);
            if (i < earned) {
                EXPECT_FLOAT_EQ(view->stars()[i]->transform()->localScale().x, 1);
                EXPECT_FLOAT_EQ(view->stars()[i]->color().a, 1);
            }
        }
        // Each round spawns its own view, so the old one goes before the next starts.
        Engine::Object::DestroyImmediate(view->sceneObject());
    }
}

TEST_F(ResultAnimation, LaterCoinsFlyFasterDownToATenthOfASecond) {
    // With no move time and no return delay, the frame a coin lands on measures its return flight
    // alone.
    auto* flight = Spawn(R"({"name": "Flight", "transform": {"kind": "rect"},
        "components": [{"type": "Game.ViewLevelCompleteCoin", "_startTransform": {"ref": "Start"},
                        "_endTransform": {"ref": "End"}, "_coinTemplate": {"template": "ui/coin"}, "_count": 12,
                        "_radius": 50, "_moveDuration": 0, "_returnDelay": 0, "_returnDuration": 1,
                        "_returnDelayBetween": 0.1, "_returnEase": "Linear"}],
        "children": [{"name": "Start", "transform": {"kind": "rect", "anchoredPosition": [-200, -300]}},
                     {"name": "End", "transform": {"kind": "rect", "anchoredPosition": [300, 400]}}]})");
    flight->GetComponent<ViewLevelCompleteCoin>()->Play();
    std::vector<Engine::SceneObject*> coins;
    // Start and End are children too, hence the filter by name. No Step has run yet, so Play must
    // create the coins before it returns.
    for (auto& child : flight->children())
        if (child->name() == "Coin") coins.push_back(child.get());
    ASSERT_EQ(coins.size(), 12u);
    Engine::Vector3 end = flight->transform()->Find("End")->position();
    std::vector<int> landedAt(coins.size(), -1);
    // The slowest coin needs 60 frames; the rest is slack. A coin that never lands keeps -1 and
    // fails the timing check below.
    for (int frame = 1; frame <= 70; ++frame) {
        Step();
        // Only the first inactive frame counts as the landing, and the coin must already be at the
        // end point in that frame.
        for (size_t i = 0; i < coins.size(); ++i)
            if (landedAt[i] < 0 && !coins[i]->activeSelf()) {
                landedAt[i] = frame;
                EXPECT_NEAR(Engine::Vector3::Distance(coins[i]->transform()->position(), end), 0, 1e-2);
            }
    }
    // Coin i takes 1 - 0.1 * i seconds, held at 0.1 or more: coin 9 reaches 0.1, and coins 10 and
    // 11 would otherwise get 0 and -0.1.
    const float expected[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.1f, 0.1f};
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "coin " << i);
        EXPECT_NEAR(landedAt[i], expected[i] * 60, 1.01) << "frames in flight";
    }
}

TEST_F(ResultAnimation, TheBannerOfTheResultScalesInAfterItsDelayAndANewLevelHidesBoth) {
    auto* root = Spawn(R"({"name": "Result", "transform": {"kind": "rect"},
        "components": [{"type": "Game.LevelResultNotification", "_objWin": {"ref": "Win"}, "_objLose": {"ref": "Lose"},
                        "_scaleDuration": 0.5, "_scaleEase": "Linear", "_winDelay": 0.2, "_loseDelay": 0.4}],
        "children": [{"name": "Win", "active": false, "transform": {"kind": "rect"}},
                     {"name": "Lose", "active": false, "transform": {"kind": "rect"}}]})");
    Engine::SceneObject* win = root->transform()->Find("Win")->sceneObject();
    Engine::SceneObject* lose = root->transform()->Find("Lose")->sceneObject();
    // The second loss shows that a banner which has already played starts again from scale 0.
    for (bool isWin : {false, true, false}) {
        SCOPED_TRACE(isWin ? "win" : "loss");
        KilnFramework::Runtime::StaticBus<EventGameEnd>::Post(EventGameEnd(isWin));
        Engine::SceneObject* shown = isWin ? win : lose;
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE((isWin ? lose : win)->activeSelf());
        // These are _winDelay and _loseDelay at 60 frames a second: 0.2 * 60 and 0.4 * 60.
        const int delay = isWin ? 12 : 24;  // frames
        Step(delay - 1);
        EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 0) << "waiting for its delay";
        // One frame ends the delay and 15 of the 30 scaling frames follow. The tolerance of 0.05
        // is one and a half frames of growth.
        Step(16);  // half of the scale-in
        EXPECT_NEAR(shown->transform()->localScale().x, 0.5f, 0.05f);
        EXPECT_NEAR(shown->transform()->localScale().z, 0.5f, 0.05f);
        Step(20);
        EXPECT_FLOAT_EQ(shown->transform()->localScale().y, 1);

        // The level may be null because only the event matters here, and the banners must hide
        // without a Step.
        PostLevelLoaded(nullptr);
        EXPECT_FALSE(win->activeSelf());
        EXPECT_FALSE(lose->activeSelf());
    }
    // A level made while the banner still waits hides it; the next end starts it afresh.
    KilnFramework::Runtime::StaticBus<EventGameEnd>::Post(EventGameEnd(false));
    // Ten frames is inside the loss delay of 24. The 60 after the level loads outlast delay and
    // scale-in together, 54 frames, so a leftover animation would have had time to show itself.
    Step(10);
    PostLevelLoaded(nullptr);
    Step(60);
    EXPECT_FALSE(lose->activeSelf());
    KilnFramework::Runtime::StaticBus<EventGameEnd>::Post(EventGameEnd(true));
    // The win banner ended its earlier round at scale 1, so 0 here proves it was reset. It is full
    // at frame 42, and the next Step reaches 51.
    Step(11);
    EXPECT_FLOAT_EQ(win->transform()->localScale().x, 0);
    Step(40);
    EXPECT_FLOAT_EQ(win->transform()->localScale().x, 1);
}

}  // namespace
