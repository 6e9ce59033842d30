// Cost of updating running float tweens against a bare loop that computes the same out-quadratic
// values, and the allocations made by frames with running tweens after warm-up. Prints
// `tween_update_ratio` (tween pass time / bare loop time, median of interleaved rounds) and
// `frame_allocations` at the end.
//
// Both sides deliver every value through one indirect call with a context pointer, so the ratio
// measures the tween machinery rather than the cost of a call:
// - tween side: 10,000 Tweens::To<float> tweens, OutQuad, infinite Restart loops, each with a
//   std::function setter (a lambda capturing a float*) that writes the value to its own slot.
//   One pass is TweenManager::Update for the normal update type.
// - bare side: the same 10,000 durations in a plain array of {elapsed, duration, start, change,
//   setter, context}; each step adds dt, wraps at the duration, evaluates out-quadratic inline and
//   calls the setter, a function pointer the compiler cannot see through, that writes the value
//   to the same slot.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>
#include "bench/support/HeadlineReporter.h"
#include "bench/support/Interleaved.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

using namespace Engine;

namespace {
constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

// Opaque to the optimiser: every value costs a real indirect call, as a tween setter does.
using BareSetter = void (*)(void* context, float value);
[[gnu::noinline]] void WriteSlot(void* context, float value) { *static_cast<float*>(context) = value; }

struct BareTween {
    float elapsed, duration, start, change;
    BareSetter set;
    void* context;
};

std::vector<float>& Values() {
    static std::vector<float> values(kTweens);
    return values;
}

// Long infinite loops keep every tween running for the whole measurement.
void MakeTweens() {
    Tweens::KillAll();
    auto& values = Values();
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[i];
        Tweens::To<float>([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 1.0f + (i % 7) * 0.25f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1);
    }
    TweenManager::Update(UpdateType::Normal, kDt, kDt);  // start-up: captures the start values
}

std::vector<BareTween> MakeBareTweens() {
    auto& values = Values();
    BareSetter set = &WriteSlot;
    benchmark::DoNotOptimize(set);  // keeps the call indirect
    std::vector<BareTween> tweens(kTweens);
    for (int i = 0; i < kTweens; ++i) tweens[i] = {0, 1.0f + (i % 7) * 0.25f, 0, 1, set, &values[i]};
    return tweens;
}

void StepBare(std::vector<BareTween>& tweens) {
    for (BareTween& t : tweens) {
        t.elapsed += kDt;
        if (t.elapsed >= t.duration) t.elapsed -= t.duration;
        float u = t.elapsed / t.duration;
        t.set(t.context, t.start + t.change * (-u * (u - 2)));
    }
    benchmark::ClobberMemory();
}

void BM_TweenUpdate(benchmark::State& state) {
    MakeTweens();
    for (auto _ : state) {
        TweenManager::Update(UpdateType::Normal, kDt, kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_BareLoop(benchmark::State& state) {
    std::vector<BareTween> tweens = MakeBareTweens();
    for (auto _ : state) StepBare(tweens);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);

// Both sides in interleaved rounds (the machine is shared): each round's ratio sees the same
// load on both sides, and the median round is the figure.
void PrintSummary() {
    MakeTweens();
    std::vector<BareTween> tweens = MakeBareTweens();
    const BenchSupport::RatioFigure ratio = BenchSupport::InterleavedRatio(
        [] { TweenManager::Update(UpdateType::Normal, kDt, kDt); }, [&] { StepBare(tweens); }, 101, 20);

    // Whole frames through the runtime, after warm-up frames.
    ManualClock clock;
    Runtime::Options options;
    options.clock = &clock;
    options.loadBuildList = false;
    Runtime::Init(options);
    MakeTweens();
    for (int i = 0; i < 10; ++i) {
        clock.Advance(kDt);
        Runtime::Frame();
    }
    TestSupport::AllocationCounter allocations;
    for (int i = 0; i < 300; ++i) {
        clock.Advance(kDt);
        Runtime::Frame();
    }
    size_t frameAllocations = allocations.count();
    Runtime::Shutdown();

    std::printf("tween_update_us: %.1f\nbare_loop_us: %.1f\n", ratio.measuredSeconds * 1e6, ratio.referenceSeconds * 1e6);
    BenchSupport::PrintRatio("tween_update_ratio", ratio);
    std::printf("frame_allocations: %zu\n", frameAllocations);
}
}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter&) { PrintSummary(); });
}
