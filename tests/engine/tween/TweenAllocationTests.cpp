#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Engine;

namespace {
using TweenAllocationTest = TestSupport::EngineFixture;
}

TEST_F(TweenAllocationTest, RunningTweensAllocateNothingPerFrame) {
    float values[64] = {};
    Transform* tf = SceneObject::Create("mover")->transform();
    int calls = 0;
    for (int i = 0; i < 64; ++i)
        Tweens::To<float>([&, i] { return values[i]; }, [&, i](float v) { values[i] = v; }, 1.0f, 1.0f + i * 0.1f)
            .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
            .OnUpdate([&] { ++calls; });
    TransformTweens::Move(tf, {5, 5, 0}, 2).SetLoops(-1, LoopType::Yoyo);
    TransformTweens::Rotate(tf, {0, 0, 90}, 2).SetLoops(-1, LoopType::Incremental).SetUpdate(UpdateType::Late);
    Sequence s = Tweens::MakeSequence();
    s.Append(TransformTweens::Scale(tf, 2.0f, 0.5f));
    s.AppendCallback([&] { ++calls; });
    s.AppendInterval(0.3f);
    s.SetLoops(-1, LoopType::Yoyo);
    Step(10);  // warm-up: start values, locked sequences, every system once

    const long before = g_allocations.load();
    Step(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(calls, 64 * 120);
    EXPECT_EQ(TweenManager::ActiveCount(), 67u);
}
