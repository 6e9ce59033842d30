// The frame cost of the busiest level in the middle of its survival stage (line drawn, every bee
// out) with the settings popup open over it, headless on a manual clock with the real game scene,
// and the allocations those frames make after warm-up. Ends with `busiest_level_frame_us: X`, its
// split (`busiest_level_box2d_us`, Box2D's own step as its profile times it, and
// `busiest_level_game_share`, the rest of the frame over the whole frame) and
// `frame_allocations: N`.
#include <benchmark/benchmark.h>
#include <cstdio>
#include "app/HeadlessRunner.h"
#include "bench/support/HeadlineReporter.h"
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autoplay/Autoplay.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/play/BusiestLevel.h"
#include "tests/support/AllocationCounter.h"

namespace {

size_t g_frameAllocations = 0;
double g_box2dMs = 0;  // Box2D's step time summed over the measured frames
int64_t g_measuredFrames = 0;

// Box2D times each of its steps (b2World::GetProfile); a frame takes at most one fixed step at
// 60 frames a second, so the last step's time is that frame's.
double Box2DStepMsLastFrame() {
    const b2World* world = Engine::PhysicsWorld::Existing();
    const int steps = Engine::Runtime::fixedStepsLastFrame();
    return world && steps > 0 ? world->GetProfile().step * steps : 0;
}

// The survival stage lasts a few seconds of game time; a play that ends is restarted so every
// measured frame belongs to that stage.
constexpr int kFramesPerPlay = 4 * 60;

void BM_BusiestLevelFrame(benchmark::State& state) {
    TestSupport::TempDataDir dataDir;
    Engine::Debug::SetEchoToStderr(false);
    App::HeadlessRunner runner;
    if (!runner.Start("Game")) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    Game::Autoplay autoplay(runner.clock());
    autoplay.Frames(2);
    TestSupport::StartSurvival(autoplay, TestSupport::kBusiestLevelIndex);
    if (!TestSupport::OpenSettings(autoplay)) {
        state.SkipWithError("the settings popup did not open");
        return;
    }
    {
        TestSupport::AllocationCounter allocations;
        autoplay.Frames(60);
        g_frameAllocations = allocations.count();
    }
    int framesInPlay = 0;
    for (auto _ : state) {
        if (++framesInPlay == kFramesPerPlay) {
            state.PauseTiming();
            TestSupport::ClosePopups(autoplay);
            TestSupport::StartSurvival(autoplay, TestSupport::kBusiestLevelIndex);
            TestSupport::OpenSettings(autoplay);
            framesInPlay = 0;
            state.ResumeTiming();
        }
        runner.RunFrames(1);
        g_box2dMs += Box2DStepMsLastFrame();
        ++g_measuredFrames;
    }
    runner.Stop();
    Engine::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter& reporter) {
        const double frameUs = reporter.time("BM_BusiestLevelFrame");
        const double box2dUs = g_measuredFrames ? g_box2dMs * 1000 / static_cast<double>(g_measuredFrames) : 0;
        std::printf("busiest_level_frame_us: %.2f\n", frameUs);
        std::printf("busiest_level_box2d_us: %.2f\n", box2dUs);
        if (frameUs > 0) std::printf("busiest_level_game_share: %.3f\n", (frameUs - box2dUs) / frameUs);
        std::printf("frame_allocations: %zu\n", g_frameAllocations);
    });
}
