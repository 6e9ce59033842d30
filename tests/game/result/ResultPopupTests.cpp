// The level result popup made from the game's template: the reward label, the choices and what
// each pays, advances and asks of the adverts, and when the popup closes.
#include <gtest/gtest.h>
#include <filesystem>
#include "engine/core/objects/Instantiate.h"
#include "engine/core/scenes/SceneManager.h"
#include "game/data/ConfigFactory.h"
#include "game/data/TemplateFactory.h"
#include "game/result/ViewLevelComplete.h"
#include "game/result/ViewLevelCompleteCoin.h"
#include "game/result/ViewLevelCompleteStar.h"
#include "tests/game/play/LoopFixture.h"

using namespace Game;
using KilnFramework::Runtime::UIPopupBehaviour;
using KilnFramework::Runtime::UIPopupHelper;

namespace {

// These tests play the level result popup the way a player would. Open makes the popup from its
// template and waits until it accepts input. A test then clicks a button through the driver, steps
// frames past the close delay and answers any advert by hand. The results are read from
// DataMaster, the advert double and the count of EventLevelReload. DataMaster and the adverts are
// shared state, so a test that runs several cases sets the level, the coins and the adverts again
// before each one.
class ResultPopup : public TestSupport::LoopFixture {
protected:
    // The base set-up runs first, then the values the tests count from: level 4 and 100 coins, so
    // one plain reward of 25 makes 125.
    void SetUp() override {
        LoopFixture::SetUp();
        DataMaster::levelIndex(4);
        DataMaster::resourceCoin(100);
        Spawn(
            R"({"name": "Coins", "transform": {"kind": "rect"}, "components": [{"type": "Game.UIResourceCoin"}]})");
    }
    // Opens the popup for a won play and waits until it takes a choice.
    ViewLevelComplete* Open() {
        auto* popup = UIPopupHelper::Create(TemplateFactory::uiPopupLevelResult());
        auto* view = popup->GetComponent<ViewLevelComplete>();
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value; a
        // popup that never gets ready is still returned.
        EXPECT_TRUE(driver.WaitUntil([&] { return view->takesChoices(); }, 1));
        return view;
    }
    // A null component counts as not shown, and a hidden parent hides its children too, since the
    // whole hierarchy is asked.
    static bool Shown(Engine::Component* c) { return c && c->sceneObject()->activeInHierarchy(); }
};

TEST_F(ResultPopup, TheTemplateLoadsWithEveryPart) {
    Engine::SceneObject* popupTemplate = TemplateFactory::uiPopupLevelResult();
    ASSERT_NE(popupTemplate, nullptr);
    for (bool present : {popupTemplate->GetComponent<UIPopupBehaviour>() != nullptr,
                         popupTemplate->GetComponent<ViewLevelComplete>() != nullptr,
                         popupTemplate->GetComponent<ViewLevelCompleteStar>() != nullptr,
                         popupTemplate->GetComponent<ViewLevelCompleteCoin>() != nullptr})
        EXPECT_TRUE(present);
    // The message is read only if the log has lines, because front() on an empty list is
    // undefined.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0) << (log.lines.empty() ? "" : log.lines.front().second);
    // The other tests write this 25 out as "x25", "x50" and 125, so a new reward count means
    // changing them as well.
    EXPECT_EQ(ConfigFactory::levelCompleteRewardCount(), 25);
}

TEST_F(ResultPopup, ChoicesPayAdvanceAndCloseThroughAnInterstitialUnlessDoubled) {
    enum class Choice { Collect, Double, DoubleFails, Replay, Continue };
    struct Case {
        const char* name;
        Choice choice;
        bool rewardedBefore;
        const char* label;  // after the choice
        int coins;          // gained
        int levelStep;      // added to the level index
        bool interstitial;  // asked for on closing ("level_finish")
        float closeDelay;   // game seconds from the choice to the close; 0: the popup stays
    };
    // One row per outcome. "double collect" runs on level 11 with 100 coins and must end on level
    // 12 with 150, without an interstitial. If its advert gives no reward, the level, the coins
    // and the popup stay as they were.
    const Case cases[] = {
        {"collect", Choice::Collect, false, "x25", 25, 1, true, 1.4f},
        {"double collect", Choice::Double, false, "x50", 50, 1, false, 1.4f},
        {"double collect without the advert", Choice::DoubleFails, false, "x25", 0, 0, false, 0},
        {"replay", Choice::Replay, false, "x25", 25, 0, true, 1.4f},
        {"continue", Choice::Continue, true, "x25", 0, 1, true, 0.1f},
        {"replay of a rewarded level", Choice::Replay, true, "x25", 0, 0, true, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's position comes from its address, so c has to stay a reference into the array.
        // The rows use levels 10 to 15, and a reward paid in one row cannot mark the level of
        // another.
        const int index = 10 + static_cast<int>(&c - cases);  // a level record of its own
        DataMaster::levelIndex(index);
        DataMaster::resourceCoin(100);
        // The record is marked before the popup opens, as it decides between the collect and the
        // continue button.
        if (c.rewardedBefore) DataMaster::GetLevelData(index).Reward();
        InstallFreshAds();  // pacing: no interstitial closed yet
        TestSupport::Heard<EventLevelReload> reloads;
        // The count is taken before the choice and subtracted later, so only this row's
        // interstitial is measured.
        int shownBefore = InterstitialsShown("level_finish");

        ViewLevelComplete* view = Open();
        // The reference turns false once the popup is destroyed, which the end of the loop checks.
        // The plain view pointer must not be used after that.
        Engine::Ref<UIPopupBehaviour> popup = view->popup();
        EXPECT_EQ(view->rewardLabel()->text(), "x25");
        EXPECT_EQ(Shown(view->rewardLabel()), !c.rewardedBefore) << "the reward display";
        EXPECT_EQ(Shown(view->collectButton()), !c.rewardedBefore);
        EXPECT_EQ(Shown(view->continueButton()), c.rewardedBefore);
        EXPECT_EQ(view->quickClose(), c.rewardedBefore);

        switch (c.choice) {
            case Choice::Collect:
                ASSERT_TRUE(driver.Click(view->collectButton()));
                break;
            case Choice::Replay:
                ASSERT_TRUE(driver.Click(view->replayButton()));
                break;
            case Choice::Continue:
                ASSERT_TRUE(driver.Click(view->continueButton()));
                break;
            case Choice::Double:
            case Choice::DoubleFails:
                ASSERT_TRUE(driver.Click(view->doubleCollectButton()->button()));
                // The click only asks for the advert. Nothing is paid until CloseRewarded answers,
                // so the request has to be pending first.
                ASSERT_TRUE(ads->pendingReward);
                ads->CloseRewarded(c.choice == Choice::Double);
                break;
        }
        EXPECT_EQ(view->rewardLabel()->text(), c.label);
        EXPECT_EQ(DataMaster::resourceCoin(), 100 + c.coins);
        EXPECT_EQ(DataMaster::levelIndex(), index + c.levelStep);
        // A failed double is watched for 120 frames, two seconds at 60 a second and longer than
        // the 1.4 s delay, to show that no close was scheduled. The popup is then closed by force
        // so that the next row starts without it.
        if (c.closeDelay == 0) {
            driver.Frames(120);
            EXPECT_TRUE(view->takesChoices() && popup->enabled()) << "the popup is unchanged";
            EXPECT_EQ(reloads.count(), 0u);
            popup->ForceClose();
            driver.Frames(30);
            continue;
        }
        EXPECT_FALSE(popup->enabled()) << "no second choice";
        // Saved at once: a process killed from here on keeps the choice.
        nlohmann::json saved = SavedDocument("Game.DataMaster");
        EXPECT_EQ(saved["_levelIndex"], index + c.levelStep);
        EXPECT_EQ(saved["_resourceCoin"], 100 + c.coins);
        // The close is pinned to a few frames: 1.4 s is 84 frames, so nothing may have happened
        // after 82 and it must have happened by 85. For 0.1 s the limits are 4 and 7.
        driver.Frames(static_cast<int>(c.closeDelay * 60) - 2);
        EXPECT_EQ(reloads.count(), 0u);
        EXPECT_FALSE(ads->pendingClose);
        driver.Frames(3);
        EXPECT_EQ(InterstitialsShown("level_finish") - shownBefore, c.interstitial ? 1 : 0);
        if (c.interstitial) {
            ASSERT_TRUE(ads->pendingClose);
            EXPECT_EQ(reloads.count(), 0u) << "the level waits for the advert";
            ads->CloseInterstitial();
        }
        // Without an interstitial the reload has already come with the close; with one it comes as
        // soon as the advert is closed.
        EXPECT_EQ(reloads.count(), 1u);
        driver.Frames(30);
        EXPECT_FALSE(popup) << "the popup closes after the reload";
        // Each row that gets this far expects true, either from before or from the coins just
        // paid. The failed double has already left through continue.
        EXPECT_EQ(DataMaster::GetLevelData(index).isRewarded(), c.rewardedBefore || c.coins > 0);
    }
}

TEST_F(ResultPopup, TheFirstChoiceIsTheOnlyOneALateRewardedAnswerChangesNothing) {
    // The rewarded advert is asked for, then another choice is made before its answer arrives.
    struct Case {
        const char* name;
        bool replay;    // else collect
        int levelStep;  // added to the level index by the choice
    };
    // Collect has to run before replay. It checks that level 21 is still unrewarded, and replay
    // then pays into that same level.
    for (const Case& c : {Case{"collect", false, 1}, Case{"replay", true, 0}}) {
        SCOPED_TRACE(c.name);
        const int index = c.replay ? 21 : 20;
        DataMaster::levelIndex(index);
        DataMaster::resourceCoin(100);
        InstallFreshAds();
        TestSupport::Heard<EventLevelReload> reloads;
        ViewLevelComplete* view = Open();
        ASSERT_TRUE(driver.Click(view->doubleCollectButton()->button()));
        ASSERT_TRUE(ads->pendingReward);
        // A pending advert is not yet a choice, so the popup still accepts this click, and it is
        // the one that counts.
        ASSERT_TRUE(driver.Click(c.replay ? view->replayButton() : view->collectButton()));
        ads->CloseRewarded(true);
        // 100 + 25: the late answer adds neither a second reward nor the doubled one.
        EXPECT_EQ(DataMaster::resourceCoin(), 125);
        EXPECT_EQ(DataMaster::levelIndex(), index + c.levelStep);
        EXPECT_FALSE(DataMaster::GetLevelData(index + 1).isRewarded()) << "nothing paid into the next level's record";
        EXPECT_EQ(view->rewardLabel()->text(), "x25");
        driver.Frames(120);
        if (ads->pendingClose) ads->CloseInterstitial();  // the pacing may hold it back after the rewarded one
        driver.Frames(30);
        EXPECT_EQ(reloads.count(), 1u);
        // Checked again after the close, in case the late answer moved the level only then.
        EXPECT_EQ(DataMaster::levelIndex(), index + c.levelStep);
    }
}

TEST_F(ResultPopup, AChoiceWhoseSaveFailsIsReportedAndThePopupGoesOn) {
    namespace fs = std::filesystem;
    const fs::path folder = KilnFramework::Runtime::KilnDataHelper::DataFolder();
    fs::remove_all(folder);
    // With a plain file at that path the save folder cannot be created, so the save made by the
    // choice fails.
    Engine::Storage::WriteAllBytes(folder, {'x'});  // a file where the save folder belongs
    TestSupport::Heard<EventLevelReload> reloads;
    ViewLevelComplete* view = Open();
    ASSERT_TRUE(driver.Click(view->collectButton()));
    EXPECT_TRUE(log.Contains("ViewLevelComplete: the progress could not be saved"));
    // The reward stays in memory although it did not reach the disk.
    EXPECT_EQ(DataMaster::resourceCoin(), 125);
    driver.Frames(120);
    if (ads->pendingClose) ads->CloseInterstitial();
    EXPECT_EQ(reloads.count(), 1u);
    // Removes the blocking file so that later saves can create the folder again.
    fs::remove(folder);
}

TEST_F(ResultPopup, ARewardIsPaidOncePerLevelWithOneCoinFlight) {
    ViewLevelComplete* view = Open();
    auto coinsFlying = [&] {
        int n = 0;
        for (auto& child : view->sceneObject()->children()) n += child->name() == "Coin";
        return n;
    };
    // The method is called directly, without a button, and no frame runs between the two calls.
    // The first ten coins are therefore still there to be counted, and a second flight would make
    // it 20.
    view->CollectReward(false);
    EXPECT_EQ(DataMaster::resourceCoin(), 125);
    EXPECT_EQ(coinsFlying(), 10);
    view->CollectReward(true);
    EXPECT_EQ(DataMaster::resourceCoin(), 125);
    EXPECT_EQ(coinsFlying(), 10) << "no second flight";
}

TEST_F(ResultPopup, ChoicesWaitForTheOpeningSoAQuickOneStillClosesThePopup) {
    DataMaster::GetLevelData(4).Reward();  // the quick close: 0.1 s after a choice
    auto* popup = UIPopupHelper::Create(TemplateFactory::uiPopupLevelResult());
    auto* view = popup->GetComponent<ViewLevelComplete>();
    // The result of the click is ignored on purpose; what matters is that the level index does not
    // move.
    driver.Click(view->continueButton());
    EXPECT_EQ(DataMaster::levelIndex(), 4) << "a click during the opening is not taken";
    ASSERT_TRUE(driver.WaitUntil([&] { return view->takesChoices(); }, 1));
    Engine::Ref<UIPopupBehaviour> alive = popup;
    ASSERT_TRUE(driver.Click(view->continueButton()));
    // Ten frames are enough for the quick close, which takes 6 at 60 a second.
    driver.Frames(10);
    ads->CloseInterstitial();
    driver.Frames(30);
    EXPECT_FALSE(alive);
}

}  // namespace
