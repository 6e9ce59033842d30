// The splash scene: it starts the SDK on its first frame and hands over to the next scene through
// the scene loader once, no earlier than its time of game time, also when the start-up failed.
#include <gtest/gtest.h>
#include "engine/core/scenes/Scene.h"
#include "engine/core/time/Time.h"
#include "framework/presentation/scenes/SceneLoader.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "sdk/config/OrvaneConfig.h"
#include "tests/startup/StartupFixture.h"

using namespace Orvane;
using KilnFramework::Runtime::SceneLoader;

namespace {

class SplashSceneTest : public TestSupport::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Engine::SceneManager::SetBuildList({"scenes/Splash", "scenes/Next"});
        content->Write("scenes/Next.json", R"({"name": "Next", "objects": [{"name": "InNext"}]})");
        Step();  // the engine's first frame has no elapsed time
    }
    void WriteSplash(int nextScene) {
        content->Write("scenes/Splash.json",
                       R"({"name": "Splash", "objects": [{"name": "Splash", "components": [
                           {"type": "Orvane.SplashScene", "nextScene": )" +
                           std::to_string(nextScene) + "}]}]}");
    }
    // The loader shows only while a transition runs.
    static bool transitionRuns() { return Engine::SceneManager::FindObjectOfType<SceneLoader>() != nullptr; }
    std::string activeName() { return Engine::SceneManager::activeScene()->name(); }

    // Game time from the splash's first frame to the frame that asked for the next scene.
    double TimeToHandOver(double dt, double limit) {
        EXPECT_TRUE(Engine::SceneManager::LoadScene(0));
        Step(1, dt);  // the splash's first frame
        const double firstFrame = Engine::Time::timeAsDouble();
        EXPECT_EQ(SplashScene::isInitialized, true);
        for (double t = 0; t < limit; t += dt) {
            if (transitionRuns()) return Engine::Time::timeAsDouble() - firstFrame;
            Step(1, dt);
        }
        return -1;
    }
};

TEST_F(SplashSceneTest, TheSplashHandsOverAfterThreeSecondsOfGameTime) {
    WriteSplash(1);
    struct Case {
        float timeScale;
        double dt;
    } cases[] = {{1, 1.0 / 60}, {1, 0.25}, {0.5f, 1.0 / 30}};
    for (auto& c : cases) {
        Engine::Time::timeScale(c.timeScale);
        double handOver = TimeToHandOver(c.dt, 10);
        EXPECT_GE(handOver, 3.0) << "time scale " << c.timeScale << ", frames of " << c.dt << " s";
        EXPECT_LT(handOver, 3.0 + 2 * c.dt * c.timeScale) << "time scale " << c.timeScale;
        RunFor(1);
        EXPECT_EQ(activeName(), "Next");
        EXPECT_FALSE(transitionRuns());
    }
    EXPECT_TRUE(OrvaneSdk::isInitialized);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(SplashSceneTest, TheHandOverHappensOnceThoughTheSplashStays) {
    WriteSplash(9);  // names no scene: the transition fades back to the splash, which stays
    ASSERT_GT(TimeToHandOver(1.0 / 60, 10), 0);
    RunFor(6);
    EXPECT_EQ(activeName(), "Splash");
    int reports = 0;
    for (auto& [type, line] : log.lines)
        reports += line.find("no scene with build index 9") != std::string::npos;
    EXPECT_EQ(reports, 1) << "the every-frame check asked the loader once";
}

TEST_F(SplashSceneTest, AFailedStartUpStillHandsOverWhenTheTimeIsUp) {
    WriteSplash(1);
    OrvaneConfig::CONFIG.adjustAppToken.clear();
    double handOver = TimeToHandOver(1.0 / 60, 10);
    EXPECT_TRUE(log.Contains("You mush config Adjust in OrvaneConfig class"));
    EXPECT_FALSE(OrvaneSdk::isInitialized);
    EXPECT_GE(handOver, 3.0);
    RunFor(1);
    EXPECT_EQ(activeName(), "Next");
}

}  // namespace
