/*
 * Checks when a waiting routine resumes, by starting one on a component and then advancing the
 * fixture's clock by seconds or frames. The routine bumps a counter once its wait is over, so the
 * counter tells whether the wait has ended.
 */
#include <gtest/gtest.h>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Routine.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
using RoutineTest = TestSupport::EngineFixture;

Routine WaitThen(Wait w, int* counter) {
    co_yield std::move(w);
    ++*counter;
}
}  // namespace

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    auto* c = SceneObject::Create("host")->AddComponent<Component>();
    int scaled = 0, real = 0;
    // At half speed one scaled second takes two real ones: 1.1 s gives 0.55 scaled seconds, 2.1 s
    // gives 1.05.
    Time::timeScale(0.5f);
    c->StartRoutine(WaitThen(Wait::Seconds(1), &scaled));
    c->StartRoutine(WaitThen(Wait::SecondsRealtime(1), &real));
    RunFor(1.1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    RunFor(1.0);
    EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    SceneObject* o = SceneObject::Create("host");
    auto* c = o->AddComponent<Component>();
    int n = 0;
    c->StartRoutine(WaitThen(Wait::NextFrame(), &n));
    o->SetActive(false);
    Step(3);
    EXPECT_EQ(n, 0);
    // A routine that was merely paused would also leave n at 0, so the running count is checked
    // too.
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits) {
    auto* c = SceneObject::Create("host")->AddComponent<Component>();
    int eof = 0, phys = 0;
    c->StartRoutine(WaitThen(Wait::EndOfFrame(), &eof));
    c->StartRoutine(WaitThen(Wait::PhysicsStep(), &phys));
    Step(1, 0.001);  // too short for a physics step
    EXPECT_EQ(eof, 1);
    EXPECT_EQ(phys, 0);
    Step(1, 0.02);
    EXPECT_EQ(phys, 1);
}
