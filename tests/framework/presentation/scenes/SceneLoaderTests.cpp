// The scene loader with the shipped transition (template, clips and timings), switching between
// two small scenes that load at once.
#include <gtest/gtest.h>
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace KilnFramework::Runtime;
using State = SceneLoader::State;

namespace {

// With 0.05 s frames a 0.2 s fade takes four steps, so two steps land halfway through it and four
// land on its end.
constexpr double dt = 0.05;

// Each test drives the loader only through SceneLoaderHelper and the engine clock, then reads back
// its state, the cover's alpha, the active scene's name and the captured log. The scene active
// before any load is named "Test", which is how tests see that nothing has switched yet.
class SceneLoaderTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        content = std::make_unique<TestSupport::TempContent>();
        for (const char* file :
             {"resources/Settings/KilnFramework.Runtime.KilnFactory.json",
              "templates/ui/scene_transition.json", "anim/scene_transition.json", "audio/click.json"})
            content->CopyShipped(file);
        content->Write("scenes/A.json", R"({"name": "A", "objects": [{"name": "InA"}]})");
        content->Write("scenes/B.json", R"({"name": "B", "objects": [{"name": "InB"}]})");
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        // Position in this list is the build index the tests pass to Load: 0 is A, 1 is B, and 7
        // names nothing.
        Engine::SceneManager::SetBuildList({"scenes/A", "scenes/B"});
        Step(1, dt);  // the engine's first frame has no elapsed time
    }
    // The engine goes down before the content is released, so the files outlive everything that
    // was started on them.
    void TearDown() override {
        EngineFixture::TearDown();
        content.reset();
        Engine::Debug::SetEchoToStderr(true);
    }

    // Asked for anew on every call rather than kept in a field, because one test destroys the
    // loader and expects a different one afterwards.
    SceneLoader* loader() { return SceneLoaderHelper::instance(); }
    float coverAlpha() {
        // Needs a loader whose children include "Cover" with an Image on it; neither lookup is
        // checked for null. The test of the bare loader therefore never calls this.
        Engine::Transform* cover = loader()->transform()->Find("Cover");
        return cover->sceneObject()->GetComponent<Engine::Image>()->color().a;
    }
    std::string activeName() { return Engine::SceneManager::activeScene()->name(); }
    bool shown() { return loader()->sceneObject()->activeSelf(); }

    std::unique_ptr<TestSupport::TempContent> content;
    TestSupport::LogCapture log;
};

TEST_F(SceneLoaderTest, ATransitionCoversFadesInLoadsBehindTheCoverAndFadesOut) {
    EXPECT_EQ(loader()->state(), State::Idle);
    EXPECT_FALSE(shown());
    // Each clip lasts one second; played at these speeds it lasts its configured duration.
    EXPECT_FLOAT_EQ(loader()->fadeInAnimSpeed(), 1 / 0.2f);
    EXPECT_FLOAT_EQ(loader()->fadeOutAnimSpeed(), 1 / 0.2f);
    // The loader has to survive the scene change it causes, or nothing would be left to run the
    // fade-out.
    EXPECT_TRUE(loader()->sceneObject()->dontDestroyOnLoad());

    Engine::Time::timeScale(0);  // a paused game does not stop a transition
    SceneLoaderHelper::Load(1);
    // No frame has run since the request, so showing the loader and entering FadeIn both happen
    // inside Load itself.
    EXPECT_TRUE(shown());
    EXPECT_EQ(loader()->state(), State::FadeIn);
    EXPECT_EQ(coverAlpha(), 0);
    Step(2, dt);
    EXPECT_GT(coverAlpha(), 0);
    EXPECT_LT(coverAlpha(), 1);
    Step(2, dt);
    EXPECT_NEAR(coverAlpha(), 1, 1e-4) << "covered at 0.2 s";
    Step(1, dt);
    // The uneven steps bracket the moment of activation: 0.2 + 0.05 + 0.0499 gives 0.2999 s, and
    // the next 0.0002 s gives 0.3001 s.
    Step(1, dt - 1e-4);
    EXPECT_EQ(loader()->state(), State::FadeIn) << "0.2999 s: activation still held";
    EXPECT_EQ(activeName(), "Test");
    Step(1, 2e-4);
    EXPECT_EQ(loader()->state(), State::Loading) << "0.3001 s: activation permitted";
    EXPECT_EQ(activeName(), "B") << "an instant scene activates at the end of that frame";
    EXPECT_FLOAT_EQ(coverAlpha(), 1) << "the new scene starts behind the cover";
    Step(1, dt);
    EXPECT_EQ(loader()->state(), State::FadeOut) << "the first frame that sees the load done";
    Step(2, dt);
    EXPECT_EQ(loader()->state(), State::FadeOut);
    EXPECT_GT(coverAlpha(), 0);
    EXPECT_LT(coverAlpha(), 1);
    // The frame that entered FadeOut already counts toward the fade: one step, then two, then this
    // one make the four steps of 0.2 s, from 0.3001 s to 0.5001 s.
    Step(1, dt);
    EXPECT_EQ(loader()->state(), State::Idle) << "0.2 s after the frame the scene became active";
    EXPECT_FALSE(shown());
    // Warnings fail here as well as errors, and the offending line is printed.
    for (auto& [type, line] : log.lines) EXPECT_EQ(type, Engine::LogType::Log) << line;

    // Idle again: the next request works, with the same loader.
    SceneLoader* first = loader();
    SceneLoaderHelper::Load(0);
    // A whole transition takes about 0.5 s with the shipped timings, so 0.7 s leaves a margin.
    RunFor(0.7, dt);
    EXPECT_EQ(activeName(), "A");
    EXPECT_EQ(loader(), first);
    EXPECT_EQ(loader()->state(), State::Idle);
}

TEST_F(SceneLoaderTest, ARequestDuringATransitionIsDropped) {
    SceneLoaderHelper::Load(0);
    SceneLoaderHelper::Load(1);  // same frame
    RunFor(0.25, dt);
    SceneLoaderHelper::Load(1);  // covered, still fading in
    RunFor(0.1, dt);
    SceneLoaderHelper::Load(1);  // loading or fading out
    // At 0.35 s the first transition has about 0.15 s left. The rest of this second would be
    // enough for a queued request to run in full and make B active, so finding A shows the
    // requests were dropped, not postponed.
    RunFor(1, dt);
    EXPECT_EQ(activeName(), "A");
    EXPECT_EQ(loader()->state(), State::Idle);
}

TEST_F(SceneLoaderTest, ReloadRunsTheWholeTransitionOnTheActiveScene) {
    // Loads B directly, without a transition, so that the scene to reload is not the one the
    // fixture began with.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(1));
    // Counted, not compared by address: a new scene may take the freed one's memory.
    const uint64_t before = Engine::SceneManager::activationCount();
    SceneLoaderHelper::Reload();
    EXPECT_EQ(loader()->state(), State::FadeIn);
    // 0.25 s is short of the activation at 0.3 s and the next 0.1 s passes it, so the count must
    // change between the two checks.
    RunFor(0.25, dt);
    EXPECT_EQ(Engine::SceneManager::activationCount(), before);
    RunFor(0.1, dt);
    EXPECT_EQ(Engine::SceneManager::activationCount(), before + 1) << "a fresh copy of the scene";
    EXPECT_EQ(activeName(), "B");
    RunFor(0.3, dt);
    EXPECT_EQ(loader()->state(), State::Idle);
}

TEST_F(SceneLoaderTest, ABuildIndexNamingNoSceneIsReportedAndFadesBackToIdle) {
    SceneLoaderHelper::Load(7);
    EXPECT_TRUE(log.Contains("no scene with build index 7"));
    // The error does not cut the transition short: at 0.4 s the loader is in its fade-out, and at
    // 0.6 s it has finished.
    RunFor(0.4, dt);
    EXPECT_EQ(loader()->state(), State::FadeOut);
    RunFor(0.2, dt);
    EXPECT_EQ(loader()->state(), State::Idle);
    EXPECT_FALSE(shown());
    EXPECT_EQ(activeName(), "Test");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    SceneLoaderHelper::Load(0);
    RunFor(0.7, dt);
    EXPECT_EQ(activeName(), "A");
}

TEST_F(SceneLoaderTest, ADestroyedLoaderDropsItsPendingDelayAndHeldLoadAndIsMadeAgain) {
    SceneLoaderHelper::Load(1);
    Step(2, dt);
    // Proves that a load is really held at 0.1 s; without this the zero after the destruction
    // would say nothing.
    ASSERT_EQ(Engine::SceneManager::pendingLoadCount(), 1u);
    Engine::Object::DestroyImmediate(loader()->sceneObject());
    EXPECT_EQ(Engine::SceneManager::pendingLoadCount(), 0u) << "nothing left held for the rest of the run";
    RunFor(0.5, dt);  // the delay would have permitted activation on the destroyed loader
    EXPECT_EQ(activeName(), "Test");
    SceneLoaderHelper::Load(0);
    EXPECT_EQ(loader()->state(), State::FadeIn);
    RunFor(0.7, dt);
    EXPECT_EQ(activeName(), "A");
}

TEST_F(SceneLoaderTest, ASceneLoadedByAnotherPathDuringTheFadeInWinsOverTheHeldLoad) {
    // As the demo's back button loads directly while the loader fades in toward another scene.
    for (bool async : {true, false}) {
        SCOPED_TRACE(async ? "an asynchronous load" : "a load at once");
        // The first pass ends in B, so each pass puts A back before the loader sets off for B.
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0));
        SceneLoaderHelper::Load(1);
        Step(2, dt);
        ASSERT_EQ(loader()->state(), State::FadeIn);
        if (async)
            Engine::SceneManager::LoadSceneAsync(0);
        else
            ASSERT_TRUE(Engine::SceneManager::LoadScene(0));
        RunFor(2, dt);
        EXPECT_EQ(activeName(), "A") << "the other path's scene stays";
        EXPECT_EQ(Engine::SceneManager::pendingLoadCount(), 0u);
        EXPECT_EQ(loader()->state(), State::Idle);
        EXPECT_FALSE(shown());
        SceneLoaderHelper::Load(1);  // the loader works again
        RunFor(0.7, dt);
        EXPECT_EQ(activeName(), "B");
    }
}

TEST_F(SceneLoaderTest, WithoutATransitionTemplateABareLoaderStillSwitchesScenes) {
    // Replaced before this test first touches the loader, which then comes up without the
    // transition template but with a load duration of 0.3 s.
    content->Write("resources/Settings/KilnFramework.Runtime.KilnFactory.json",
                   R"({"type": "KilnFramework.Runtime.KilnFactory", "_sceneTransitionLoadDuration": 0.3})");
    SceneLoaderHelper::Load(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("no animator"));
    // 0.45 s is just short of the 0.5 s total and the next 0.1 s passes it; the last 0.3 s covers
    // the fade-out.
    RunFor(0.45, dt);
    EXPECT_EQ(activeName(), "Test") << "0.2 s fade-in + 0.3 s load";
    RunFor(0.1, dt);
    EXPECT_EQ(activeName(), "B");
    RunFor(0.3, dt);
    EXPECT_EQ(loader()->state(), State::Idle);
}

}  // namespace
