#include <gtest/gtest.h>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/QuarterSteps.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
class TweenTest : public TestSupport::EngineFixture {
protected:
    // The clock starts counting at the first frame, which therefore advances nothing.
    void SetUp() override {
        EngineFixture::SetUp();
        Runtime::Frame();
    }
    // Every tween made here reads and writes the same `value`. Tests that make several in a row
    // reset it or kill the earlier tween first where leftovers would change the result.
    Tween FloatTween(float end, float duration, Ease ease = Ease::Linear) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(ease);
    }
    float value = 0;
};
}  // namespace

TEST_F(TweenTest, CapturesStartOnFirstUpdateAndUsesTheDefaultEase) {
    Tween t = Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    value = 2;  // read at start-up, not at creation
    Step(2, kQuarter);
    EXPECT_FLOAT_EQ(value, 2 + 8 * 0.75f);  // out-quadratic at half time
    Step(2, kQuarter);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());  // auto-kill

    // The default is put back before the first update, so the 2.5 below shows that a tween takes
    // its ease at creation. Out-quadratic would give 10 * (1 - 0.75 * 0.75) = 4.375.
    Tweens::DefaultEase(Ease::Linear);
    value = 0;
    Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    Tweens::DefaultEase(Ease::OutQuad);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, DelayAppliesToTheFirstCycleOnlyAndLoopsFollowTheirType) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each quarter second
    };
    // Samples at 0.125, 0.375, 0.625, 0.875 and 1.0 s after the delay of 0.125.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.75f, 0.25f, 0.75f, 1}},
        {LoopType::Yoyo, {0.25f, 0.75f, 0.75f, 0.25f, 0}},
        {LoopType::Incremental, {0.25f, 0.75f, 1.25f, 1.75f, 2}},
    };
    // The first step spends 0.125 on the delay and the rest is a quarter of the 0.5 s cycle, hence
    // 0.25. The short last step lands exactly on the end: 0.125 + 2 * 0.5 = 1.125 s.
    const double steps[] = {0.25, 0.25, 0.25, 0.25, 0.125};
    for (const Case& c : cases) {
        // Each tween reads its start from here. Without the reset, the case after Restart would
        // run from 1 to 1.
        value = 0;
        Tween t = FloatTween(1, 0.5f).SetDelay(0.125f).SetLoops(2, c.type);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(1, steps[i]);
            EXPECT_FLOAT_EQ(value, c.expected[i]) << static_cast<int>(c.type) << " step " << i;
        }
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, IntegerTweenRoundsHalfToEven) {
    // -1 lies outside the tweened range, so it cannot be mistaken for a written value.
    int shown = -1;
    Tweens::FromTo<int>([&](int v) { shown = v; }, 2, 4, 1.0f).SetEase(Ease::Linear);
    Step(1, kQuarter);  // 2.5
    // Rounding half up would show 3 here, and truncating would show 3 instead of 4 at the second
    // check.
    EXPECT_EQ(shown, 2);
    Step(2, kQuarter);  // 3.5
    EXPECT_EQ(shown, 4);
}

TEST_F(TweenTest, BackwardPlayReachingTheStartRewindsAndPausesWithoutCompleting) {
    int rewinds = 0, completions = 0;
    // With auto-kill off the handle stays usable after an end is reached, which the later play and
    // restart calls depend on.
    Tween t = FloatTween(1, 1).SetAutoKill(false).OnRewind([&] { ++rewinds; }).OnComplete([&] { ++completions; });
    Step(2, kQuarter);
    t.PlayBackwards();
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The first of these steps arrives at 0 and pauses; the second shows that the rewind callback
    // does not fire again.
    Step(2, kQuarter);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.PlayBackwards();  // already at the start: nothing to do
    EXPECT_FALSE(t.IsPlaying());

    // With auto-kill off a tween can reach the end again and completes each time.
    t.PlayForward();
    Step(4, kQuarter);
    EXPECT_EQ(completions, 1);
    t.Play();  // completed going forward: does nothing
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value at once, before any further step.
    EXPECT_FLOAT_EQ(value, 0);
    Step(4, kQuarter);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RewindFiresItsCallbackOnlyWhenThePositionChanged) {
    int rewinds = 0;
    Tween t = FloatTween(1, 1).OnRewind([&] { ++rewinds; });
    // No update has run yet, so the position is still zero and there is nothing to report.
    t.Rewind();
    EXPECT_EQ(rewinds, 0);
    t.Play();
    Step(1, kQuarter);
    t.Rewind();
    EXPECT_EQ(rewinds, 1);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, KillCompleteAndDeadHandles) {
    int completions = 0, kills = 0;
    Tween a = FloatTween(1, 1).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Step(1, kQuarter);
    a.Kill();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);  // values are left as they are
    EXPECT_FALSE(a.IsActive());

    // A reused slot does not revive the old handle.
    Tween b = FloatTween(1, 1).OnComplete([&] { ++completions; });
    // The calls on `a` below prove something only if `b` really took over its slot, so that is
    // checked first.
    EXPECT_EQ(a.slot(), b.slot());
    a.Complete();
    a.Kill();
    a.Play();
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(completions, 0);

    // Passing true completes before killing: the end value is written and the completion callback
    // runs, even though `b` has not been updated yet.
    b.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 1);

    int loops = 0;
    value = 0;
    Tween forever = FloatTween(1, 1).SetLoops(-1).OnComplete([&] { ++loops; });
    Step(1, kQuarter);
    // An endless tween has no end to jump to, so Complete changes nothing: it keeps playing from
    // 0.25 and fires no callback.
    forever.Complete();
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(loops, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, KillDuringItsOwnCallbackIsSafe) {
    // Declared before the tween is made because the callback captures the handle by reference and
    // needs the assigned one when it runs.
    Tween t;
    int updates = 0;
    t = FloatTween(1, 1).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    Step(3, kQuarter);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(t.IsActive());

    // Killed by its own setter while running: no update callback for that step.
    int sets = 0;
    updates = 0;
    t = Tweens::To<float>([] { return 0.0f; },
                          [&](float) {
                              if (++sets == 3) t.Kill();
                          },
                          1.0f, 1.0f)
            .OnUpdate([&] { ++updates; });
    // The third step's setter call kills the tween, so the first two steps alone reach the update
    // callback, and the fourth step calls neither.
    Step(4, kQuarter);
    EXPECT_EQ(sets, 3);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ScaledAndUnscaledTimeWithTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // With the time scale at zero the default tween stands still, while the one set to unscaled
    // time covers 0.5 s in the two steps.
    Time::timeScale(0);
    Step(2, kQuarter);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::timeScale(1);

    // Global and per-tween scales multiply.
    value = 0;
    // 2 * 0.5 = 1, so a quarter second moves the tween by 0.25. Applying just one of the scales
    // would give 0.5 or 0.125.
    Tweens::TimeScale(2);
    FloatTween(1, 1).SetTimeScale(0.5f).SetUpdate(true);
    Step(1, kQuarter);
    Tweens::TimeScale(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, FixedAndManualUpdateTypes) {
    float fixed = 0, manual = 0;
    Tweens::To<float>([&] { return fixed; }, [&](float v) { fixed = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    Tweens::To<float>([&] { return manual; }, [&](float v) { manual = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Manual);
    Step(1, 0.1);  // five fixed steps of 0.02
    // Steps of 0.02 have no exact float form, so this needs a tolerance where the quarter-second
    // checks do not.
    EXPECT_NEAR(fixed, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(manual, 0);
    // Frames leave a manual tween at its start; this call alone moves it.
    Tweens::ManualUpdate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(manual, 0.5f);
}

// A callback that moves its tween to another update type during a pass takes it out of that
// pass's list: every other tween of the pass still advances, the one after it included.
TEST_F(TweenTest, ATweenLeavingThePassDuringItDoesNotSkipTheNextOne) {
    float values[3] = {};
    std::vector<Tween> tweens;
    for (float& v : values)
        tweens.push_back(Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetUpdate(UpdateType::Manual));
    Tween first = tweens[0];
    first.OnUpdate([first]() mutable { first.SetUpdate(UpdateType::Late); });
    Tweens::ManualUpdate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.25f);
    EXPECT_FLOAT_EQ(values[2], 0.25f);
    Tweens::ManualUpdate(0.25f, 0.25f);  // the first now plays in the late pass only
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.5f);
}

TEST_F(TweenTest, DelayedCallFiresAtTheNextUpdateAndKillCancelsIt) {
    int fired = 0;
    Tweens::DelayedCall(0, [&] { ++fired; });
    // Even a delay of zero does not run the callback inside the call that schedules it.
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);

    Tween pending = Tweens::DelayedCall(0.5f, [&] { ++fired; }, false);
    Step(1, kQuarter);
    pending.Kill();
    // A full second goes by, well past the 0.5 s delay, so a call that had survived the kill would
    // have fired.
    Step(4, kQuarter);
    EXPECT_EQ(fired, 1);

    Tweens::DelayedCall(0.5f, [&] { ++fired; }, false);
    Step(1, kQuarter);
    EXPECT_EQ(fired, 1);
    // The second quarter reaches the delay of 0.5 exactly, and that is enough to fire.
    Step(1, kQuarter);
    EXPECT_EQ(fired, 2);
}

TEST_F(TweenTest, RotateTakesTheShortestWay) {
    Transform* tf = SceneObject::Create("spinner")->transform();
    tf->localEulerAngles({0, 0, 30});
    TransformTweens::LocalRotate(tf, {0, 0, 360}, 1).SetRelative().SetEase(Ease::Linear);
    // A relative turn of 360 reduces to 0, so the angle stays at 30 even halfway through.
    Step(2, kQuarter);
    EXPECT_NEAR(tf->localEulerAngles().z, 30, 1e-3f);

    TransformTweens::LocalRotate(tf, {0, 0, 370}, 1).SetRelative().SetEase(Ease::Linear);
    // 370 reduces to a turn of 10: from 30 it passes 35 at half time and ends at 40.
    Step(2, kQuarter);
    EXPECT_NEAR(tf->localEulerAngles().z, 35, 1e-3f);
    Step(2, kQuarter);
    EXPECT_NEAR(tf->localEulerAngles().z, 40, 1e-3f);

    // An absolute end of 20 from 40 turns back by 20, not forward by 340.
    TransformTweens::Rotate(tf, {0, 0, 20 + 720}, 1).SetEase(Ease::Linear);
    // 740 is 20 plus two full turns. Half of the 20 back from 40 gives 30; going forward would
    // give 210.
    Step(2, kQuarter);
    EXPECT_NEAR(tf->eulerAngles().z, 30, 1e-3f);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweens) {
    SceneObject* o = SceneObject::Create("mover");
    Transform* tf = o->transform();
    // Both tweens last 1 s but just 0.75 s pass before the checks, so they cannot have ended by
    // completing.
    Tween move = TransformTweens::Move(tf, {10, 0, 0}, 1);
    Tween scale = TransformTweens::Scale(tf, 2.0f, 1);
    Step(1, kQuarter);
    Object::Destroy(o);
    Step(1, kQuarter);  // destruction lands at the end of this frame
    Step(1, kQuarter);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());

    SceneObject* other = SceneObject::Create("other");
    Tween a = TransformTweens::LocalMove(other->transform(), {1, 0, 0}, 1);
    // Killing by target returns how many tweens it ended.
    EXPECT_EQ(Tweens::Kill(other->transform()), 1);
    EXPECT_FALSE(a.IsActive());
}

TEST_F(TweenTest, ShutdownKillsEveryTween) {
    Tween t = FloatTween(1, 5).SetLoops(-1);
    Runtime::Shutdown();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    Runtime::Init({.contentDir = {}, .clock = &clock, .loadBuildList = false});
}

// Float tweens keep their value in the tween record and take a shorter path while running; these
// check the parts of that path the other tests do not reach.
TEST_F(TweenTest, RunningFloatTweensHonourRelativeEndsCallbacksAcrossCyclesAndTheirTarget) {
    value = 3;
    int updates = 0;
    // The relative end 2 becomes 3 + 2 = 5, and each quarter second is half a cycle, so every step
    // adds 1.
    Tween t = FloatTween(2, 0.5f).SetRelative().SetLoops(3, LoopType::Incremental).OnUpdate([&] { ++updates; });
    const float expected[] = {4, 5, 6, 7, 8, 9};  // 3 → 5, then +2 per cycle, linear
    for (float e : expected) {
        Step(1, kQuarter);
        EXPECT_FLOAT_EQ(value, e);
    }
    // One callback for each of the six steps, including those that land on a cycle boundary and
    // the final one.
    EXPECT_EQ(updates, 6);
    EXPECT_FALSE(t.IsActive());

    SceneObject* o = SceneObject::Create("holder");
    Transform* tf = o->transform();
    Tween x = Tweens::ToOn<float, Transform>(
        tf, [](Transform& t) { return t.position().x; },
        [](Transform& t, float v) { t.position({v, 0, 0}); }, 4.0f, 1);
    // Endless, so the inactive handle at the end can come only from the target's destruction.
    x.SetEase(Ease::Linear).SetLoops(-1);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(tf->position().x, 1);
    Object::Destroy(o);
    Step(2, kQuarter);  // destruction lands at the end of the first of these frames
    EXPECT_FALSE(x.IsActive());
}

// A running float tween's step skips the checks it has already passed; a control applied between
// updates must still take effect at the next one.
TEST_F(TweenTest, ControlsOnARunningFloatTweenTakeEffectAtTheNextUpdate) {
    struct Case {
        const char* name;
        void (*apply)(Tween&);
        float next, afterThat;  // values at the two updates after the control
    };
    // Every case starts from 0.75. Playing backwards gives 0.5, then 0.25; the new delay uses up
    // the first step at 0; going to 0.25 and playing on gives 0.5, then 0.75.
    const Case cases[] = {
        {"play backwards", [](Tween& t) { t.PlayBackwards(); }, 0.5f, 0.25f},
        {"restart with a new delay", [](Tween& t) { t.SetDelay(0.25f).Restart(); }, 0, 0.25f},
        {"rewind and play",
         [](Tween& t) {
             t.Rewind();
             t.Play();
         },
         0.25f, 0.5f},
        {"pause", [](Tween& t) { t.Pause(); }, 0.75f, 0.75f},
        {"go to and play", [](Tween& t) { t.Goto(0.25f, true); }, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        Tween t = FloatTween(1, 1).SetLoops(-1);
        Step(3, kQuarter);  // start-up, then two running steps
        ASSERT_FLOAT_EQ(value, 0.75f);
        c.apply(t);
        Step(1, kQuarter);
        EXPECT_FLOAT_EQ(value, c.next);
        Step(1, kQuarter);
        EXPECT_FLOAT_EQ(value, c.afterThat);
        // The tween loops forever and writes the shared `value`, so left alive it would disturb
        // the next case.
        t.Kill();
    }
}
