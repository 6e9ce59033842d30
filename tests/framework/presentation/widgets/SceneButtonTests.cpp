// The scene buttons clicked through real pointer events: each click runs the whole transition
// of the scene loader (covered, the scene switched behind the cover, idle again).
#include <gtest/gtest.h>
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/ui/graphics/Image.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace KilnFramework::Runtime;
using State = SceneLoader::State;

namespace {

constexpr double dt = 0.05;

// A scene whose whole screen is one button carrying `button` (a component node).
std::string SceneWithButton(const std::string& name, const std::string& button) {
    return R"({"name": ")" + name + R"(", "objects": [{"name": "Canvas", "transform": {"kind": "rect"},
        "components": [{"type": "Engine.Canvas"}],
        "children": [{"name": "Button", "transform": {"kind": "rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}, )" +
           button + "]}]}]}";
}

class SceneButtonTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        content = std::make_unique<TestSupport::TempContent>();
        for (const char* file : {"resources/Settings/KilnFramework.Runtime.KilnFactory.json",
                                 "templates/ui/scene_transition.json", "anim/scene_transition.json", "audio/click.json"})
            content->CopyShipped(file);
        content->Write("scenes/Menu.json",
                       SceneWithButton("Menu", R"({"type": "KilnFramework.Runtime.UIButtonLoadScene", "_sceneIndex": 1})"));
        content->Write("scenes/Play.json",
                       SceneWithButton("Play", R"({"type": "KilnFramework.Runtime.UIButtonReloadScene"})"));
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        Engine::SceneManager::SetBuildList({"scenes/Menu", "scenes/Play"});
        Step(1, dt);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        content.reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    void Click() {
        Engine::Input::QueuePointerDown(-1, {270, 480});
        Step(1, dt);
        Engine::Input::QueuePointerUp(-1, {270, 480});
        Step(1, dt);
    }
    SceneLoader* loader() { return SceneLoaderHelper::instance(); }
    float coverAlpha() {
        Engine::Transform* cover = loader()->transform()->Find("Cover");
        return cover->sceneObject()->GetComponent<Engine::Image>()->color().a;
    }
    Engine::Scene* active() { return Engine::SceneManager::activeScene(); }

    // Clicks and follows the transition frame by frame: the scene named `next` becomes active
    // behind the full cover, no earlier than fade-in + load time (0.3 s), and the loader ends
    // idle and hidden.
    void ClickAndExpectTransitionTo(const std::string& next) {
        // Counted, not compared by address: a new scene may take the freed one's memory.
        const uint64_t before = Engine::SceneManager::activationCount();
        Click();
        EXPECT_EQ(loader()->state(), State::FadeIn);
        double waited = 0;
        while (Engine::SceneManager::activationCount() == before && waited < 1) {
            Step(1, dt);
            waited += dt;
        }
        ASSERT_EQ(Engine::SceneManager::activationCount(), before + 1);
        EXPECT_EQ(active()->name(), next);
        EXPECT_GE(waited, 0.3 - dt) << "the click's own frame counts too";
        EXPECT_FLOAT_EQ(coverAlpha(), 1) << "switched behind the cover";
        RunFor(0.3, dt);
        EXPECT_EQ(loader()->state(), State::Idle);
        EXPECT_FALSE(loader()->sceneObject()->activeSelf());
    }

    std::unique_ptr<TestSupport::TempContent> content;
    TestSupport::LogCapture log;
};

TEST_F(SceneButtonTest, TheLoadButtonOpensItsBuildIndexAndTheReloadButtonAFreshCopyOfTheActiveScene) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0));
    Step(1, dt);
    ClickAndExpectTransitionTo("Play");
    ClickAndExpectTransitionTo("Play");  // the reload button of the scene just opened
    for (auto& [type, line] : log.lines) EXPECT_EQ(type, Engine::LogType::Log) << line;
}

}  // namespace
