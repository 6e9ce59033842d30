// Whole plays through the real game scene headless: the pointer drags along a level's hint path
// on the real touch surface, the survival stage of the busiest level allocates nothing, and the
// level loop runs from a win through the result popup and an interstitial to the next level, and
// the settings popup restarts the scene behind the fade and opens the feedback address.
#include <algorithm>
#include <vector>
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/scenes/SceneManager.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "game/autoplay/Autoplay.h"
#include "game/bees/Bee.h"
#include "game/bees/Hive.h"
#include "game/data/ConfigFactory.h"
#include "game/data/Level.h"
#include "game/dog/Pawlo.h"
#include "game/hud/UIButtonReplay.h"
#include "game/hud/UIResource.h"
#include "game/hud/UITextLevel.h"
#include "game/level/LevelManager.h"
#include "game/result/ViewLevelComplete.h"
#include "sdk/config/RemoteConfig.h"
#include "tests/game/play/BusiestLevel.h"
#include "tests/game/play/LoopFixture.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace Game;
using KilnFramework::Runtime::UIPopupBehaviour;

namespace {

// Loads the real "Game" scene for each test and plays it through an Autoplay, so a test acts by
// dragging and stepping frames and checks what the game posts in answer.
class GameScene : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        autoplay.Frames(2);  // the first level is created in the level manager's first frame
        ASSERT_NE(LevelManager::instance(), nullptr);
    }
    // Searches the scene afresh at each call, so no pointer to a bee outlives a level. The vector
    // it fills allocates, so the allocation test calls it before its counter exists.
    int BeesAlive() const {
        std::vector<Bee*> bees;
        Engine::SceneManager::FindObjectsOfType(bees);
        return static_cast<int>(bees.size());
    }
    // Built on the base fixture's clock, which is constructed before this member.
    Autoplay autoplay{clock};
};

TEST_F(GameScene, DrawingTheFirstLevelsHintWinsIt) {
    Level* level = LevelManager::instance()->currentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->hintPoints().empty());
    // Listening has to start before the drag, since the pieces and the release are posted while it
    // runs.
    TestSupport::Heard<EventDrawLine> pieces;
    TestSupport::Heard<EventDrawComplete> released;
    TestSupport::Heard<EventCountdownComplete> countdown;
    TestSupport::Heard<EventGameEnd> ends;

    autoplay.Drag(level->hintPoints());
    EXPECT_GT(pieces.count(), 10u);
    EXPECT_EQ(released.count(), 1u);
    // 240 frames, which is 4 s at 60 a second: long enough for bees to be out, yet still before
    // the end, as the two checks below require.
    autoplay.Frames(4 * 60);
    EXPECT_GT(BeesAlive(), 0);
    EXPECT_TRUE(ends.events.empty());
    // The empty path adds no drawing, so the ink in the report is what the drag above left over.
    PlayReport report = autoplay.Play("rest", {});  // waits for the end
    ASSERT_EQ(countdown.count(), 1u);
    ASSERT_EQ(ends.count(), 1u);
    EXPECT_TRUE(ends.events[0].isWin());
    EXPECT_TRUE(report.won);
    // The play's recorded stars are those the ink left earns: three from two thirds up, two from
    // one third up, else one.
    ASSERT_GT(report.inkTotal, 0.0f);
    // A share from 0 to 1, below 1 because the drag spent ink. For example 0.7 left earns three
    // stars, 0.5 earns two and 0.2 earns one; a share exactly on a threshold earns the higher
    // number.
    float left = report.inkLeft / report.inkTotal;
    EXPECT_LT(left, 1.0f);
    EXPECT_EQ(report.stars, left >= 0.6666667f ? 3 : left >= 0.33333334f ? 2 : 1) << "ink left " << left;
    for (Pawlo* dog : Pawlo::pawlos()) EXPECT_FALSE(dog->isKilled());
}

// Each pass loads the level anew, so the popup pass measures the same stage as the plain one.
// Whatever may allocate, such as searching, opening the popup and subscribing, is done before the
// counter is made.
TEST_F(GameScene, TheSurvivalStageOfTheBusiestLevelAllocatesNothingPerFrame) {
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "with the settings popup open" : "without a popup");
        TestSupport::StartSurvival(autoplay, TestSupport::kBusiestLevelIndex);
        // Guards the load being measured: with fewer bees out, a count of zero allocations would
        // prove less than the test claims.
        ASSERT_EQ(BeesAlive(), TestSupport::kBusiestLevelBees);
        if (popup) ASSERT_TRUE(TestSupport::OpenSettings(autoplay));
        autoplay.Frames(2);
        TestSupport::Heard<EventGameEnd> ends;
        // Made last before the measured frames and read straight after them, so the test's own
        // work stays out of the count.
        TestSupport::AllocationCounter allocations;
        autoplay.Frames(120);
        EXPECT_EQ(allocations.count(), 0u);
        EXPECT_TRUE(ends.events.empty()) << "the play ended before the measured frames did";
        TestSupport::ClosePopups(autoplay);
    }
}

}  // namespace

namespace {

// The real game scene with the level loop around its plays: adverts held open by the test.
class GameLoop : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        driver.Frames(2);
        ASSERT_NE(Autoplay::levelManager(), nullptr);
    }
    static Level* CurrentLevel() { return Autoplay::levelManager()->currentLevel(); }
    // Polls until the result popup exists and accepts a choice, and returns null on timeout, also
    // when the popup is there but not yet ready. The limit is the delay after a win plus one
    // second for the popup to open.
    ViewLevelComplete* WaitForResultPopup() {
        ViewLevelComplete* view = nullptr;
        driver.WaitUntil(
            [&] {
                view = Engine::SceneManager::FindObjectOfType<ViewLevelComplete>();
                return view && view->takesChoices();
            },
            ConfigFactory::gameCompleteDelay() + 1);
        return view && view->takesChoices() ? view : nullptr;
    }
};

TEST_F(GameLoop, AWonLevelPaysThroughThePopupAndTheNextLevelFollowsTheInterstitial) {
    // A Ref and not a raw pointer, because the wait after the advert tests it to learn that the
    // old level has been destroyed.
    Engine::Ref<Level> first = CurrentLevel();
    ASSERT_TRUE(first);
    // Subscribed after the first level was made, so the count stays 0 until the next level
    // arrives.
    TestSupport::Heard<EventLevelLoaded> loaded;
    PlayReport play = driver.Play("hint", first->hintPoints());
    ASSERT_TRUE(play.won);
    ViewLevelComplete* view = WaitForResultPopup();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver.Click(view->collectButton()));
    // The reward and the new index are already in place when the click returns, while the
    // interstitial is still to come.
    EXPECT_EQ(DataMaster::resourceCoin(), 25);
    EXPECT_EQ(DataMaster::levelIndex(), 1);

    ASSERT_TRUE(driver.WaitUntil([&] { return bool(ads->pendingClose); }, 3))
        << "an interstitial after collect";
    EXPECT_EQ(InterstitialsShown("level_finish"), 1);
    // One second with the advert held open shows that no timer starts the next level by itself.
    driver.Frames(60);
    EXPECT_EQ(loaded.count(), 0u) << "the next level waits for the advert";
    ads->CloseInterstitial();
    // A current level alone would not do, as the old one also satisfies that; the old level must
    // be gone and the popup closed too.
    ASSERT_TRUE(
        driver.WaitUntil([&] { return CurrentLevel() && !first && UIPopupBehaviour::popupCount() == 0; }, 2));
    EXPECT_EQ(loaded.count(), 1u);
    auto* title = Engine::SceneManager::FindObjectOfType<UITextLevel>();
    EXPECT_EQ(title->text()->text(), "Level 2");
    auto* coins = Engine::SceneManager::FindObjectOfType<UIResourceCoin>();
    EXPECT_TRUE(driver.WaitUntil([&] { return coins->currentValue() == 25; }, 3)) << "the counter counts up";

    Pause();  // the save is written when the application pauses
    nlohmann::json saved = SavedDocument("Game.DataMaster");
    EXPECT_EQ(saved["_levelIndex"], 1);
    EXPECT_EQ(saved["_resourceCoin"], 25);
}

TEST_F(GameLoop, AReplayDuringTheEndDelayMakesTheLevelOnceAndNothingOfTheEndedPlayFollows) {
    // Found once for both passes: a replay replaces the level but not the scene, so the button
    // stays.
    auto* replay = Engine::SceneManager::FindObjectOfType<UIButtonReplay>();
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        TestSupport::Heard<EventGameEnd> ends;
        if (win) {
            Engine::Input::QueueKey(Engine::KeyCode::W, true);  // the development shortcut: a win
            // The press needs a frame of its own to be seen before the release is queued.
            driver.Frames(1);
            Engine::Input::QueueKey(Engine::KeyCode::W, false);
        } else {
            KilnFramework::Runtime::StaticBus<EventPawloDie>::Post();
        }
        ASSERT_EQ(ends.count(), 1u);
        ASSERT_EQ(ends.events[0].isWin(), win);
        // Made after the end and before the click, so it counts only the load the replay causes.
        TestSupport::Heard<EventLevelLoaded> loaded;
        ASSERT_TRUE(driver.Click(replay->button()));
        EXPECT_EQ(loaded.count(), 1u) << "the same level again, at once";
        // Waits out the longer of the two delays plus a second, so a popup or reload left pending
        // by either result would have shown itself.
        driver.Frames(static_cast<int>(
            (std::max(ConfigFactory::gameCompleteDelay(), ConfigFactory::gameLoseReloadDelay()) + 1) * 60));
        EXPECT_EQ(loaded.count(), 1u) << "the new attempt stays";
        EXPECT_EQ(Engine::SceneManager::FindObjectOfType<ViewLevelComplete>(), nullptr);
        EXPECT_FALSE(ads->pendingClose) << "no interstitial for the ended play";
        // The win was replayed before its reward was collected, so progress has not moved on.
        EXPECT_EQ(DataMaster::levelIndex(), 0);
    }
}

TEST_F(GameLoop, TheBannerIsAskedForAtEachLevelStartAndComesOnlyWhereItsRulesAllowIt) {
    // The configuration is shared static state, copied here and put back on the last line. The
    // checks between are EXPECTs, which carry on after a failure; a failing ASSERT would return
    // before the restore.
    const Orvane::RemoteConfig saved = Orvane::RemoteConfig::CONFIG;
    Orvane::RemoteConfig::CONFIG.minLevelToShowBanner = 2;
    // Counts since the last clear, so the 1 expected for level 2 also covers the earlier reload of
    // level 1.
    auto bannerShows = [&] { return std::count(ads->calls.begin(), ads->calls.end(), "ShowBanner"); };
    ads->calls.clear();
    KilnFramework::Runtime::StaticBus<EventLevelReload>::Post();  // level 1 again
    EXPECT_EQ(bannerShows(), 0) << "level 1 is below the banner's level";

    DataMaster::levelIndex(1);
    KilnFramework::Runtime::StaticBus<EventLevelReload>::Post();
    EXPECT_EQ(bannerShows(), 1) << "level 2 brings it";
    EXPECT_NE(std::find(ads->calls.begin(), ads->calls.end(), "SetBannerPosition 1"), ads->calls.end())
        << "at the bottom";

    Orvane::OrvaneAdsSdk::SetRemoveAds(true);
    // The level index is still 1, where the banner has just been shown, so only the removed
    // adverts can hold it back now.
    ads->calls.clear();
    KilnFramework::Runtime::StaticBus<EventLevelReload>::Post();
    EXPECT_EQ(bannerShows(), 0) << "a player who removed adverts never sees it";
    Orvane::RemoteConfig::CONFIG = saved;
}

TEST_F(GameLoop, SettingsRestartReloadsTheSceneBehindTheFadeAndFeedbackOpensTheMailAddress) {
    using KilnFramework::Runtime::SceneLoader;
    using KilnFramework::Runtime::SceneLoaderHelper;
    ASSERT_TRUE(TestSupport::OpenSettings(driver));
    // Looks the button up in the top popup at each call and gives null if the panel has no such
    // child. A popup must be open.
    auto button = [](const char* name) {
        Engine::Transform* t = UIPopupBehaviour::topPopup()->transform()->Find(std::string("Panel/") + name);
        return t ? t->sceneObject()->GetComponent<Engine::Button>() : nullptr;
    };
    // The list of opened addresses is static and may hold earlier entries, so the check is for one
    // more than before.
    const size_t opened = Engine::Application::openedUrls().size();
    ASSERT_TRUE(driver.Click(button("Feedback")));
    ASSERT_EQ(Engine::Application::openedUrls().size(), opened + 1);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(Engine::Application::openedUrls().back().rfind("mailto:", 0), 0u);

    // Kept only to compare addresses and never dereferenced, since the restart replaces this
    // scene. The name cannot show the change: both scenes are called "Game".
    Engine::Scene* before = Engine::SceneManager::activeScene();
    ASSERT_TRUE(driver.Click(button("Restart")));
    EXPECT_EQ(SceneLoaderHelper::instance()->state(), SceneLoader::State::FadeIn);
    ASSERT_TRUE(driver.WaitUntil([&] { return Engine::SceneManager::activeScene() != before; }, 1));
    EXPECT_EQ(Engine::SceneManager::activeScene()->name(), "Game");
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0) << "the popup went with the old scene";
    ASSERT_TRUE(driver.WaitUntil([] { return SceneLoaderHelper::instance()->state() == SceneLoader::State::Idle; }, 1));
    EXPECT_TRUE(CurrentLevel()) << "the fresh scene made its level";
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<UITextLevel>()->text()->text(), "Level 1");
}

}  // namespace
