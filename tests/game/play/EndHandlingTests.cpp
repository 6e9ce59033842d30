// The end handling: the logged result, the delays of game time, the result popup after a win and
// the interstitial and reload after a loss, and a new level cancelling what a play's end left
// pending.
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/core/scenes/SceneManager.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "game/data/ConfigFactory.h"
#include "game/result/ViewLevelComplete.h"
#include "tests/game/play/LoopFixture.h"

using namespace Game;
using KilnFramework::Runtime::StaticBus;
using KilnFramework::Runtime::UIPopupBehaviour;

namespace {

// Each test posts a game end or a dog's death on the bus, then steps frames to just before and
// just past the configured delay, checking what has happened on either side. The detector and the
// handler sit on one spawned object, so a death passes through both, while a posted end needs only
// the handler. An interstitial stays open until the test closes it, which lets the wait for the
// delay and the wait for the advert be checked apart.
class EndHandling : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Spawn(
            R"({"name": "GameEnd", "components": [{"type": "Game.GameEndDetector"}, {"type": "Game.GameEndHandler"}]})");
    }
    // A new play of the level at `index`, with a fresh advert manager (no interstitial closed yet).
    void NewPlay(int index) {
        InstallFreshAds();
        DataMaster::levelIndex(index);
        PostLevelLoaded(nullptr);
    }
    // Rounds to the nearest frame at 60 a second, as the cast alone truncates: a product of 89.99
    // would give 89 frames, while with the half added it gives 90.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
    static bool PopupOpen() { return Engine::SceneManager::FindObjectOfType<ViewLevelComplete>() != nullptr; }
};

TEST_F(EndHandling, AnEndIsLoggedWithTheLevelNumberAndHandledAfterItsDelay) {
    for (bool win : {true, false}) {
        for (int index : {0, 6}) {
            SCOPED_TRACE(testing::Message() << (win ? "win" : "loss") << " on level index " << index);
            NewPlay(index);
            log.lines.clear();
            // Made anew in each round, so the counts below start from zero.
            TestSupport::Heard<EventLevelReload> reloads;
            StaticBus<EventGameEnd>::Post(EventGameEnd(win));
            std::string state = win ? "WIN" : "LOSE";
            EXPECT_EQ(
                Logged("log_play", "\"level\"," + std::to_string(index + 1) + ",\"state\",\"" + state + "\""),
                1);

            float delay = win ? ConfigFactory::gameCompleteDelay() : ConfigFactory::gameLoseReloadDelay();
            // Two frames short of the delay nothing may have happened, and three more steps end
            // one frame past it: a delay of 1 s is checked after 58 and 61 frames. The margin
            // absorbs rounding in the summed frame times.
            Step(Frames(delay) - 2);
            EXPECT_FALSE(PopupOpen());
            EXPECT_FALSE(ads->pendingClose);
            Step(3);
            EXPECT_EQ(PopupOpen(), win);
            EXPECT_EQ(InterstitialsShown("level_fail"), win ? 0 : 1);
            if (win) {
                EXPECT_EQ(reloads.count(), 0u) << "the popup decides what comes next";
                Step(30);  // its opening
                // The popup must be gone before the next round, whose first check expects none
                // open.
                UIPopupBehaviour::topPopup()->ForceClose();
                Step(30);
            } else {
                EXPECT_EQ(reloads.count(), 0u) << "the reload waits for the advert";
                ads->CloseInterstitial();
                EXPECT_EQ(reloads.count(), 1u);
            }
        }
    }
}

TEST_F(EndHandling, TwoDogsDyingTogetherMakeOneEndAndOneInterstitial) {
    NewPlay(2);
    TestSupport::Heard<EventGameEnd> ends;
    StaticBus<EventPawloDie>::Post();
    StaticBus<EventPawloDie>::Post();
    // Runs half a second past the delay, so that a second end or advert, if the second death
    // caused one, would show up in the counts.
    Step(Frames(ConfigFactory::gameLoseReloadDelay()) + 30);
    EXPECT_EQ(ends.count(), 1u);
    // Compares the whole list of calls, so a repeated interstitial fails and so does a call of
    // another kind.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowInterstitial"}));
}

TEST_F(EndHandling, ALossWithAdvertsRemovedReloadsAfterTheDelayWithoutOne) {
    NewPlay(2);
    Orvane::OrvaneAdsSdk::SetRemoveAds(true);
    TestSupport::Heard<EventLevelReload> reloads;
    StaticBus<EventPawloDie>::Post();
    // With no advert to wait for, the delay alone decides the moment of the reload, so it is
    // bracketed by the same two frames before and one after.
    Step(Frames(ConfigFactory::gameLoseReloadDelay()) - 2);
    EXPECT_EQ(reloads.count(), 0u);
    Step(3);
    EXPECT_EQ(reloads.count(), 1u);
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(EndHandling, ALevelMadeDuringTheEndDelayCancelsThePendingEnd) {
    // A replay during the delay makes the level at once; the ended play's popup or reload must
    // not follow over the new attempt.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        NewPlay(3);
        TestSupport::Heard<EventLevelReload> reloads;
        StaticBus<EventGameEnd>::Post(EventGameEnd(win));
        Step(5);
        PostLevelLoaded(nullptr);  // the replay's new level
        Step(Frames(std::max(ConfigFactory::gameCompleteDelay(), ConfigFactory::gameLoseReloadDelay())) + 30);
        EXPECT_FALSE(PopupOpen());
        EXPECT_TRUE(ads->calls.empty()) << "no interstitial for the ended play";
        EXPECT_EQ(reloads.count(), 0u);

        // The new play's own end is handled as usual.
        int shown = InterstitialsShown("level_fail");
        StaticBus<EventGameEnd>::Post(EventGameEnd(false));
        Step(Frames(ConfigFactory::gameLoseReloadDelay()) + 2);
        EXPECT_EQ(InterstitialsShown("level_fail"), shown + 1);
        ads->CloseInterstitial();
        EXPECT_EQ(reloads.count(), 1u);
    }
}

}  // namespace
