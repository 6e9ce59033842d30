// The coin counter, the star total and the start-up's frame rate and remove-ads link.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "engine/core/runtime/Application.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Time.h"
#include "game/hud/GameMasterInit.h"
#include "game/hud/UIResource.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/game/play/LoopFixture.h"

using namespace Game;

namespace {

// Each test writes a value through DataMaster or the engine's static settings, then reads back
// what the player would see, mostly a label's text. The coin counter animates, so its tests step
// whole frames between the write and the check, at sixty frames to the second. The star total and
// the start-up settings are read straight after the call that sets them. Engine settings outlive a
// single case, so the start-up test resets them before each case and again at the end.
class Hud : public TestSupport::LoopFixture {
protected:
    // Returns the child label rather than the counter, since the tests judge the counter by its
    // text. The label shows the stored coins as soon as it is spawned, so set the starting amount
    // before calling this.
    Engine::Text* MakeCoinCounter(float delay) {
        auto* counter = Spawn(R"({"name": "Coins", "transform": {"kind": "rect"},
            "components": [{"type": "Game.UIResourceCoin", "_txtCount": {"ref": "Count"}, "_delay": )" +
                              std::to_string(delay) + R"(}],
            "children": [{"name": "Count", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Text"}]}]})");
        return counter->transform()->Find("Count")->sceneObject()->GetComponent<Engine::Text>();
    }
};

TEST_F(Hud, CoinLabelsGroupTheirDigits) {
    // Grouping starts at the fourth digit, and a minus sign goes between the x and the digits.
    const std::pair<int, const char*> cases[] = {
        {0, "x0"},          {999, "x999"},           {1000, "x1,000"},
        {12345, "x12,345"}, {1234567, "x1,234,567"}, {-1234, "x-1,234"}};
    for (auto [value, text] : cases) EXPECT_EQ(UIResource::FormatCount(value), text);
}

TEST_F(Hud, TheCoinCounterCountsToTheNewTotalOnUnscaledTime) {
    DataMaster::resourceCoin(100);
    Engine::Text* label = MakeCoinCounter(0.5f);
    EXPECT_EQ(label->text(), "x100");
    Engine::Time::timeScale(0);  // the game is paused: the count still runs
    DataMaster::resourceCoin(125);
    // Thirty frames are 0.5 s, exactly the delay given above.
    Step(30);
    EXPECT_EQ(label->text(), "x100") << "nothing during the delay";
    std::set<std::string> seen;
    int last = 100;
    for (int frame = 0; frame < 42; ++frame) {  // 0.7 s
        Step();
        // Drops the leading x. stoi stops at a comma, so this reading only holds below 1,000, as
        // it does for 100 to 125.
        int shown = std::stoi(label->text().substr(1));
        EXPECT_GE(shown, last) << "counts up";
        last = shown;
        seen.insert(label->text());
    }
    EXPECT_EQ(label->text(), "x125");
    // From 100 to 125 there are 26 possible labels, so a counter that jumped to the end would show
    // far too few.
    EXPECT_GT(seen.size(), 15u) << "through the intermediate numbers";
}

TEST_F(Hud, AChangeDuringACountRestartsItFromTheNumberShownAndTheShownNumberIsSetAtOnce) {
    DataMaster::resourceCoin(0);
    Engine::Text* label = MakeCoinCounter(0);
    DataMaster::resourceCoin(1000);
    Step(21);  // half-way
    int midway = std::stoi(label->text().substr(1));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    DataMaster::resourceCoin(midway);  // the number shown: written at once, the count ends
    EXPECT_EQ(label->text(), UIResource::FormatCount(midway));
    // Longer than a whole count, so a leftover one would have carried the label on to x1,000.
    Step(60);
    EXPECT_EQ(label->text(), UIResource::FormatCount(midway)) << "no count left running";
    DataMaster::resourceCoin(midway - 100);
    Step();
    EXPECT_LE(std::stoi(label->text().substr(1)), midway) << "counts down from the number shown";
    // With the single step above this makes 46 frames, a little more than the 42 a count needs.
    Step(45);
    EXPECT_EQ(label->text(), UIResource::FormatCount(midway - 100));
}

TEST_F(Hud, TheGameScenesCoinPillHoldsItsWholeNumber) {
    DataMaster::resourceCoin(0);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
    Step(2);
    auto* counter = Engine::SceneManager::FindObjectOfType<UIResourceCoin>();
    ASSERT_NE(counter, nullptr);
    auto* pill = dynamic_cast<Engine::RectTransform*>(counter->transform());
    ASSERT_NE(pill, nullptr);
    Engine::Text* label = counter->transform()->Find("Count")->sceneObject()->GetComponent<Engine::Text>();
    // Taken while the counter shows x0, so it is the width for a short number.
    const float authored = pill->rect().width;
    // Zero comes last so that the pill has to shrink back after the long numbers.
    for (int coins : {1225, 12345, 0}) {
        SCOPED_TRACE(coins);
        DataMaster::resourceCoin(coins);
        Step(120);  // the count
        ASSERT_EQ(label->text(), UIResource::FormatCount(coins));
        float textWidth = static_cast<float>(label->drawFont()->Measure(label->text(), label->fontSize()).x);
        Engine::Rect labelRect = label->rectTransform()->rect();
        EXPECT_LE(textWidth, labelRect.width) << "the label's text inside its rectangle";
        // The label's rectangle inside the pill's.
        Engine::Vector3 corners[4], pillCorners[4];
        label->rectTransform()->GetWorldCorners(corners);
        pill->GetWorldCorners(pillCorners);
        EXPECT_LE(corners[2].x, pillCorners[2].x + 1e-3f);
        EXPECT_GE(corners[0].x, pillCorners[0].x - 1e-3f);
    }
    EXPECT_FLOAT_EQ(pill->rect().width, authored) << "back to its authored width for a short number";
}

TEST_F(Hud, TheStarTotalCountsTheStoredStarsOfEveryLevel) {
    // Ten levels at three stars each give the 30; four of them with two stars give the 8. Levels
    // and stars must be in place before the total is spawned, because its text is read without a
    // step.
    std::string templates;
    for (int i = 0; i < 10; ++i)
        templates += std::string(i ? ", " : "") + R"({"template": "levels/level01"})";
    Spawn(R"({"name": "LevelManager", "components": [{"type": "Game.LevelManager", "_levelTemplates": [)" +
          templates + "]}]}");
    for (int i = 0; i < 4; ++i) DataMaster::GetLevelData(i).SetStar(2);
    auto* total = Spawn(R"({"name": "Total", "transform": {"kind": "rect"},
        "components": [{"type": "Engine.Text"}, {"type": "Game.UITextStarTotal"}]})");
    EXPECT_EQ(total->GetComponent<Engine::Text>()->text(), "8/30");
}

TEST_F(Hud, StartUpCapsThePhoneFrameRateAndLinksRemoveAds) {
    struct Case {
        Engine::RuntimePlatform platform;
        int refreshRate, frameRate, vSync;
    };
    // A phone runs at its refresh rate up to 60, so 120 gives 60 and 50 stays 50, with vSync off.
    // The desktop case keeps the values set before the call.
    for (Case c : {Case{Engine::RuntimePlatform::Android, 120, 60, 0},
                   Case{Engine::RuntimePlatform::IPhonePlayer, 50, 50, 0},
                   Case{Engine::RuntimePlatform::LinuxPlayer, 120, -1, 1}}) {
        Engine::Application::platform(c.platform);
        Engine::Screen::SetRefreshRate(c.refreshRate);
        // Without this reset the desktop case would see the 50 and 0 left by the phone before it.
        Engine::Application::targetFrameRate(-1);
        Engine::QualitySettings::vSyncCount(1);
        GameMasterInit::RuntimeInit();
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.frameRate) << c.refreshRate << " Hz";
        EXPECT_EQ(Engine::QualitySettings::vSyncCount(), c.vSync);
    }
    Engine::Application::platform(Engine::RuntimePlatform::LinuxPlayer);
    Engine::Screen::SetRefreshRate(60);
    Engine::Application::targetFrameRate(-1);
    Engine::QualitySettings::vSyncCount(1);

    int closed = 0;
    DataMaster::removeAds(true);  // a later change of the stored flag reaches the facade at once
    // With ads removed the call answers false but still runs the closing callback before it
    // returns, so a caller waiting on it carries on.
    EXPECT_FALSE(Orvane::OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads->calls.empty());
    DataMaster::removeAds(false);
    EXPECT_TRUE(Orvane::OrvaneAdsSdk::ShowInterstitial([&] { ++closed; }, "level_fail"));
}

}  // namespace
