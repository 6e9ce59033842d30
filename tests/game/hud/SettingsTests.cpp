// The settings popup behind the gear button: its toggles write the stored settings, and its star
// total counts afresh each time it opens.
#include <gtest/gtest.h>
#include "engine/core/scenes/SceneManager.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/data/KilnDataMaster.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "game/hud/SettingsToggle.h"
#include "tests/game/play/LoopFixture.h"

using namespace Game;
using KilnFramework::Runtime::KilnDataMaster;
using KilnFramework::Runtime::UIPopupBehaviour;

namespace {

// Opens the settings popup by clicking a gear, then works its rows and compares what they show
// with the stored values. OpenSettings returns the popup that the other helpers take. They look up
// its children by path, so the names Panel, Toggle, On and Off in ui/popup_settings must match the
// ones used here. Clicks go through the test driver to the buttons, not straight to the toggle
// code.
class Settings : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The gear on a HUD canvas of its own, drawn under the popups' canvas.
        gear =
            Spawn(
                R"({"name": "Hud", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Canvas", "sortingOrder": -1}],
            "children": [{"name": "Gear", "transform": {"kind": "rect", "sizeDelta": [120, 120]},
                "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"},
                    {"type": "KilnFramework.Runtime.UIButtonOpenPopup", "_popup": {"template": "ui/popup_settings"}}]}]})")
                ->transform()
                ->Find("Gear")
                ->sceneObject();
    }
    // Waits for the opening animation to end before handing the popup back. The result may be
    // null, since a failed EXPECT does not stop the helper, so a caller should check it before
    // use.
    UIPopupBehaviour* OpenSettings() {
        EXPECT_TRUE(driver.Click(gear->GetComponent<Engine::Button>()));
        UIPopupBehaviour* popup = UIPopupBehaviour::topPopup();
        EXPECT_TRUE(popup && driver.WaitUntil([&] { return !popup->isAnimating(); }, 1));
        return popup;
    }
    static Engine::SceneObject* Find(UIPopupBehaviour* popup, const std::string& path) {
        Engine::Transform* t = popup->transform()->Find(path);
        return t ? t->sceneObject() : nullptr;
    }
    // On and Off are two child objects, and a row is consistent when exactly one of them is
    // active; the On child gives the answer.
    bool ShowsOn(UIPopupBehaviour* popup, const std::string& row) {
        bool on = Find(popup, "Panel/" + row + "/Toggle/On")->activeSelf();
        EXPECT_NE(on, Find(popup, "Panel/" + row + "/Toggle/Off")->activeSelf())
            << row << ": one look at a time";
        return on;
    }
    void Toggle(UIPopupBehaviour* popup, const std::string& row) {
        EXPECT_TRUE(driver.Click(Find(popup, "Panel/" + row + "/Toggle")->GetComponent<Engine::Button>()));
    }
    Engine::SceneObject* gear = nullptr;
};

TEST_F(Settings, TogglesShowTheStoredSettingAndFlipItToFullOrNothing) {
    KilnDataMaster::musicVolume(0.5f);
    KilnDataMaster::soundVolume(0);
    DataMaster::settingsVibration(true);
    UIPopupBehaviour* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ShowsOn(popup, "Music")) << "a volume of 0.5 is on";
    EXPECT_FALSE(ShowsOn(popup, "Sound"));
    EXPECT_TRUE(ShowsOn(popup, "Vibration"));

    // Two flips take the volume from 0.5 to 0 and then to 1: the old level is not remembered.
    Toggle(popup, "Music");
    EXPECT_EQ(KilnDataMaster::musicVolume(), 0);
    EXPECT_FALSE(ShowsOn(popup, "Music"));
    Toggle(popup, "Music");
    EXPECT_EQ(KilnDataMaster::musicVolume(), 1) << "back on at full volume";
    EXPECT_TRUE(ShowsOn(popup, "Music"));
    Toggle(popup, "Sound");
    EXPECT_EQ(KilnDataMaster::soundVolume(), 1);
    Toggle(popup, "Vibration");
    EXPECT_FALSE(DataMaster::settingsVibration());
    EXPECT_FALSE(ShowsOn(popup, "Vibration"));
}

TEST_F(Settings, TheCloseButtonClosesThePopupAndTheStarTotalIsFreshOnEachOpening) {
    Spawn(R"({"name": "LevelManager", "components": [{"type": "Game.LevelManager", "_levelTemplates": [
        {"template": "levels/level01"}, {"template": "levels/level02"}]}]})");
    UIPopupBehaviour* popup = OpenSettings();
    auto total = [&](UIPopupBehaviour* p) {
        return Find(p, "Panel/Stars/Total")->GetComponent<Engine::Text>()->text();
    };
    EXPECT_EQ(total(popup), "0/6");
    // A raw pointer cannot tell that its object is gone. The Ref turns false once the popup is
    // destroyed, which the check after the closing frames relies on.
    Engine::Ref<UIPopupBehaviour> first = popup;
    EXPECT_TRUE(driver.Click(Find(popup, "Panel/Close")->GetComponent<Engine::Button>()));
    driver.Frames(30);
    EXPECT_FALSE(first);
    // Index 1 is the second of two levels, so the total becomes 3 of 2 x 3 = 6. The stars are
    // stored after the first popup is gone, so 3/6 has to come from a count made at the new
    // opening.
    DataMaster::GetLevelData(1).SetStar(3);
    EXPECT_EQ(total(OpenSettings()), "3/6");
}

}  // namespace
