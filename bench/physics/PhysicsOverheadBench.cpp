// One fixed step of 200 dynamic circles dropped onto an edge floor: a whole engine frame that
// runs exactly one fixed step (body sync, Box2D step, write-back, contact delivery, the rest of
// the frame) against the same bodies stepped in a bare Box2D world in this program. The two
// worlds start alike and are stepped in alternation, so each step compares the same scene.
// Prints physics_overhead_ratio (engine / bare: the median round's, with the quartiles of the
// rounds) and frame_allocations (operator new calls over frames after warm-up).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>
#include "bench/support/HeadlineReporter.h"
#include "bench/support/Interleaved.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Clock.h"
#include "engine/core/time/Time.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/BodyPile.h"
#include "tests/support/AllocationCounter.h"

using namespace Engine;

namespace {

constexpr int kSteps = 300;  // the drop, the settling and some rest
constexpr int kRounds = 9;

// The same pile in a bare world: same shapes, mass 1 per circle, friction, gravity, iterations.
std::unique_ptr<b2World> BuildBareWorld(const TestSupport::BodyPileLayout& layout) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef floorDef;
    floorDef.position.Set(0, layout.floorY);
    b2Body* floor = world->CreateBody(&floorDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-layout.floorHalfWidth, 0), b2Vec2(layout.floorHalfWidth, 0));
    floor->CreateFixture(&edge, 0);
    for (int i = 0; i < layout.count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(layout.X(i), layout.Y(i));
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = layout.radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1 / (b2_pi * layout.radius * layout.radius);
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
    return world;
}

struct EngineScene {
    ManualClock clock;
    EngineScene() {
        Runtime::Options options;
        options.clock = &clock;
        options.loadBuildList = false;
        Runtime::Init(options);
        SceneManager::CreateScene("Bench");
        TestSupport::BuildBodyPile();
        Runtime::Frame();  // the first frame starts the clock and runs no step
    }
    ~EngineScene() { Runtime::Shutdown(); }
    void Frame() {
        clock.Advance(Time::fixedDeltaTime());
        Runtime::Frame();
    }
};

void Step(b2World& world) {
    world.Step(Time::fixedDeltaTime(), Physics2D::velocityIterations, Physics2D::positionIterations);
}

void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.Frame();
}

void BM_BareBox2DStep(benchmark::State& state) {
    auto world = BuildBareWorld({});
    for (auto _ : state) Step(*world);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void PrintSummary() {
    std::vector<double> engineTimes, bareTimes, ratios;
    for (int r = 0; r < kRounds; ++r) {
        EngineScene scene;
        auto bare = BuildBareWorld({});
        double engine = 0, plain = 0;
        for (int i = 0; i < kSteps; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            scene.Frame();
            engine += Seconds(t0);
            auto t1 = std::chrono::steady_clock::now();
            Step(*bare);
            plain += Seconds(t1);
        }
        engineTimes.push_back(engine / kSteps);
        bareTimes.push_back(plain / kSteps);
        ratios.push_back(engine / plain);
    }
    BenchSupport::RatioFigure ratio;
    ratio.median = BenchSupport::Quantile(ratios, 0.5);
    ratio.lowQuartile = BenchSupport::Quantile(ratios, 0.25);
    ratio.highQuartile = BenchSupport::Quantile(ratios, 0.75);
    ratio.measuredSeconds = BenchSupport::Quantile(engineTimes, 0.5);
    ratio.referenceSeconds = BenchSupport::Quantile(bareTimes, 0.5);
    ratio.rounds = kRounds;

    size_t allocations = 0;
    {
        EngineScene scene;
        for (int i = 0; i < 60; ++i) scene.Frame();
        TestSupport::AllocationCounter counter;
        for (int i = 0; i < kSteps; ++i) scene.Frame();
        allocations = counter.count();
    }

    std::printf("engine_frame_us: %.1f\nbare_step_us: %.1f\n", ratio.measuredSeconds * 1e6,
                ratio.referenceSeconds * 1e6);
    BenchSupport::PrintRatio("physics_overhead_ratio", ratio);
    std::printf("frame_allocations: %zu\n", allocations);
}

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter&) { PrintSummary(); });
}
