/*
 * Checks that running tweens make no heap allocations once they have warmed up. Float, transform
 * and sequence tweens that loop forever are started together, so none of them can end and the same
 * set stays active through the measured frames.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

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

    // Counting starts only after the warm-up, so set-up costs are left out.
    TestSupport::AllocationCounter allocations;
    Step(120);
    EXPECT_EQ(allocations.count(), 0u);
    // 64 update callbacks over 120 frames already make 7680 calls; the warm-up frames push the
    // count past that. An idle run would fail here.
    EXPECT_GT(calls, 64 * 120);
    // 64 floats, the move, the rotation and the sequence: the scale nested in the sequence is not
    // counted separately.
    EXPECT_EQ(TweenManager::ActiveCount(), 67u);
}
