// The frame cost of the busiest level in the middle of its survival stage (line drawn, every bee
// out) with the settings popup open over it, headless on a manual clock with the real game scene,
// and the allocations those frames make after warm-up. Ends with `busiest_level_frame_us: X` and
// `frame_allocations: N`.
#include <benchmark/benchmark.h>
#include <cstdio>
#include "app/HeadlessRunner.h"
#include "bench/support/HeadlineReporter.h"
#include "engine/core/logging/Log.h"
#include "game/autoplay/Autoplay.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/play/BusiestLevel.h"
#include "tests/support/AllocationCounter.h"

namespace {

size_t g_frameAllocations = 0;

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
    }
    runner.Stop();
    Engine::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter& reporter) {
        std::printf("busiest_level_frame_us: %.2f\n", reporter.time("BM_BusiestLevelFrame"));
        std::printf("frame_allocations: %zu\n", g_frameAllocations);
    });
}
