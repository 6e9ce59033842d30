// The cost of one engine frame on a manual clock with 1,000 scene objects, each carrying a
// component with an update hook. Ends with `frame_us_1000_objects: X`.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include "bench/support/HeadlineReporter.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Clock.h"
#include "framework/core/singletons/CachedComponent.h"

namespace {

constexpr int kObjects = 1000;
constexpr double kDt = 1.0 / 60.0;

class Ticker : public KilnFramework::Runtime::CachedComponent {
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

void BM_Frame1000Objects(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::Runtime::Options options;
    options.clock = &clock;
    options.loadBuildList = false;
    Engine::Runtime::Init(options);
    Engine::SceneManager::CreateScene("Bench");
    for (int i = 0; i < kObjects; ++i)
        Engine::SceneObject::Create("Object " + std::to_string(i))->AddComponent<Ticker>();
    for (int i = 0; i < 5; ++i) {  // first-frame hooks out of the way
        clock.Advance(kDt);
        Engine::Runtime::Frame();
    }
    for (auto _ : state) {
        clock.Advance(kDt);
        Engine::Runtime::Frame();
    }
    Engine::Runtime::Shutdown();
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter& reporter) {
        std::printf("frame_us_1000_objects: %.2f\n", reporter.time("BM_Frame1000Objects"));
    });
}
