// Orvane's scene switcher: the names it remembers and the loads it starts.
#include <gtest/gtest.h>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/ui/input/Button.h"
#include "sdk/scenes/SceneManager.h"
#include "sdk/scenes/UIButtonBackScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

namespace {

// Runs the switcher against two small scenes written as temporary content. A switch sets oldScene,
// currentScene and isChangeScene within the call, while the load itself ends some frames later, so
// the tests check the names at once and the active scene only after RunFor. The switcher's object
// is kept across loads, which lets one pointer serve for a whole test.
class SceneSwitchTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        // The scene files are written before the engine starts and before the build list names
        // them.
        content.Write("scenes/Splash.json", R"({"name": "Splash", "objects": [{"name": "InSplash"}]})");
        content.Write("scenes/A.json", R"({"name": "A", "objects": [{"name": "InA"}]})");
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        Engine::SceneManager::SetBuildList({"scenes/Splash", "scenes/A"});
        auto* object = Engine::SceneObject::Create("Switcher");
        // Kept here so the test can watch the switch end; in a scene it goes with the scene.
        Engine::SceneManager::DontDestroyOnLoad(object);
        switcher = object->AddComponent<Orvane::SceneManager>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Debug::SetEchoToStderr(true);
    }
    // The name member inside the scene file, "A", and not its build path, "scenes/A".
    std::string activeName() { return Engine::SceneManager::activeScene()->name(); }

    TestSupport::TempContent content;
    Orvane::SceneManager* switcher = nullptr;
};

// With nothing visited yet there is no scene to go back to, so both names become the splash.
TEST_F(SceneSwitchTest, BackSceneFromTheStartStateSwitchesToTheSplash) {
    EXPECT_EQ(Orvane::SceneManager::INSTANCE(), switcher);
    switcher->BackScene();
    EXPECT_TRUE(switcher->isChangeScene);
    EXPECT_EQ(switcher->oldScene, "Splash");
    EXPECT_EQ(switcher->currentScene, "Splash");
    RunFor(0.1);
    EXPECT_EQ(activeName(), "Splash");
    EXPECT_FALSE(switcher->isChangeScene);
}

TEST_F(SceneSwitchTest, BackSceneAfterASwitchReturnsToTheSplashAndRemembersTheScene) {
    switcher->ChangeScene("A");
    EXPECT_EQ(switcher->oldScene, "Splash");
    EXPECT_EQ(switcher->currentScene, "A");
    RunFor(0.1);
    EXPECT_EQ(activeName(), "A");
    // Going back swaps the two names: from old Splash and current A to old A and current Splash.
    switcher->BackScene();
    EXPECT_EQ(switcher->currentScene, "Splash");
    EXPECT_EQ(switcher->oldScene, "A");
    RunFor(0.1);
    EXPECT_EQ(activeName(), "Splash");

    // Counted, not compared by address: a new scene may take the freed one's memory.
    const uint64_t before = Engine::SceneManager::activationCount();
    // Reloading keeps the names, so oldScene is still A; only the activation count tells that the
    // scene was loaded again.
    switcher->ReloadScene();
    RunFor(0.1);
    EXPECT_EQ(Engine::SceneManager::activationCount(), before + 1);
    EXPECT_EQ(activeName(), "Splash");
    EXPECT_EQ(switcher->oldScene, "A");
}

TEST_F(SceneSwitchTest, TheBackButtonSwitchesBackThroughTheSwitcher) {
    switcher->ChangeScene("A");
    RunFor(0.1);
    auto* object = Engine::SceneObject::Create("Back");
    // The button is created while A is active and would be destroyed with it during the switch.
    Engine::SceneManager::DontDestroyOnLoad(object);
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<Orvane::UIButtonBackScene>();
    // Invoked directly, so no pointer input or layout is needed to test the path from the click to
    // the switcher.
    button->onClick().Invoke();
    EXPECT_EQ(switcher->currentScene, "Splash");
    RunFor(0.1);
    EXPECT_EQ(activeName(), "Splash");
}

TEST_F(SceneSwitchTest, AnUnknownSceneNameIsReportedAndEndsTheSwitch) {
    TestSupport::LogCapture log;
    // No frame is stepped after this, so the failure has to be reported and the switch ended
    // within the call. currentScene keeps the unknown name all the same.
    switcher->ChangeScene("Nowhere");
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
    EXPECT_FALSE(switcher->isChangeScene);
    EXPECT_EQ(switcher->currentScene, "Nowhere");
}

}  // namespace
