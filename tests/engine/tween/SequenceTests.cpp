#include <gtest/gtest.h>
#include <string>
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/QuarterSteps.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class SequenceTest : public TestSupport::EngineFixture {
protected:
    // The clock starts counting at the first frame, which therefore advances nothing.
    void SetUp() override {
        EngineFixture::SetUp();
        Runtime::Frame();
    }
    Tween Linear(int slot, float duration) {
        return Tweens::To<float>([this, slot] { return v[slot]; }, [this, slot](float x) { v[slot] = x; }, 1.0f,
                                 duration)
            .SetEase(Ease::Linear);
    }
    TweenCallback Note(char c) {
        return [this, c] { log += c; };
    }
    float v[3] = {0, 0, 0};
    std::string log;
};
}  // namespace

TEST_F(SequenceTest, JoinInsertAndPrependPlaceElements) {
    Sequence s = Tweens::MakeSequence();
    s.Append(Linear(0, 0.5f));
    s.AppendInterval(0.5f);
    s.Join(Linear(1, 0.25f));        // with the interval's start (0.5), not its end
    s.Insert(2.0f, Linear(2, 0.5f));  // leaves a gap and lengthens the sequence
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(3, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 1);
    EXPECT_FLOAT_EQ(v[1], 1);
    EXPECT_FLOAT_EQ(v[2], 0);  // not reached yet
    Step(6, kQuarter);
    EXPECT_FLOAT_EQ(v[2], 0.5f);

    Sequence p = Tweens::MakeSequence();
    p.Append(Linear(0, 1));
    p.PrependInterval(0.5f);
    p.Prepend(Linear(1, 0.25f).SetDelay(0.25f));  // occupies 0.25..0.5 and shifts the rest by 0.5
    p.PrependCallback(Note('p'));
    EXPECT_FLOAT_EQ(p.Duration(), 2.0f);
    v[0] = v[1] = 0;
    Step(1, kQuarter);
    EXPECT_EQ(log, "p");
    EXPECT_FLOAT_EQ(v[1], 0);
    Step(3, kQuarter);
    EXPECT_FLOAT_EQ(v[1], 1);
    EXPECT_FLOAT_EQ(v[0], 0);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 0.25f);
}

TEST_F(SequenceTest, CallbacksFireOncePerCycleInOrderAlsoBackwardsAndWhenCaughtUp) {
    Sequence s = Tweens::MakeSequence();
    s.AppendCallback(Note('a'));
    s.AppendInterval(0.5f);
    s.AppendCallback(Note('b'));
    s.AppendInterval(0.5f);
    s.AppendCallback(Note('c'));
    s.SetLoops(2).SetAutoKill(false).SetTimeScale(3).OnRewind(Note('R')).OnComplete(Note('!'));
    Step(1, kQuarter);  // 0.75
    EXPECT_EQ(log, "ab");
    Step(1, kQuarter);  // 1.5: end of the first cycle, start of the second, and its middle
    EXPECT_EQ(log, "abcab");
    Step(1, kQuarter);
    EXPECT_EQ(log, "abcabc!");
    log.clear();
    s.PlayBackwards();
    Step(3, kQuarter);  // 1.25, 0.5, 0
    EXPECT_EQ(log, "babaR");
    EXPECT_TRUE(s.IsActive());
}

// Endless sequences of callbacks, as an animated sprite's frames are, stepped mostly within a
// cycle: each callback fires as the playhead crosses it, on the way back too for a yoyo, and the
// update callback after each step.
TEST_F(SequenceTest, EndlessCallbackLoopsFireAsThePlayheadCrossesThem) {
    struct Case {
        LoopType loop;
        const char* expected;
    } cases[] = {
        {LoopType::Yoyo, "a.b..c....c..b..a..b."},
        {LoopType::Restart, "a.b..c..a..b..c..a..b."},
    };
    for (const Case& k : cases) {
        log.clear();
        Sequence s = Tweens::MakeSequence();
        for (char c : std::string("abc")) {
            s.AppendCallback(Note(c));
            s.AppendInterval(0.25f);
        }
        s.SetLoops(-1, k.loop).OnUpdate(Note('.'));
        Step(14, 0.125);  // two steps per frame, passing the ends of cycles on the way
        EXPECT_EQ(log, k.expected) << static_cast<int>(k.loop);
        s.Kill();
    }
}

TEST_F(SequenceTest, NestedTweensAndSequencesKeepTheirEaseAndLoops) {
    Sequence outer = Tweens::MakeSequence();
    outer.Append(Linear(0, 0.5f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo));
    Sequence inner = Tweens::MakeSequence();
    inner.AppendCallback(Note('i'));
    inner.AppendInterval(0.25f);
    inner.SetLoops(2);
    outer.Insert(0, inner);
    outer.SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.0f);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 0.75f);  // out-quadratic at half of the first half-second
    Step(2, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 0.75f);  // the yoyo comes back along the mirrored curve
    Step(2, kQuarter);             // 1.25: the outer sequence restarted
    EXPECT_FLOAT_EQ(v[0], 0.75f);
    Step(3, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 0);
    EXPECT_EQ(log, "iiii");  // two inner cycles in each of two outer cycles
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, IncrementalSequenceContinuesEachNestedTween) {
    Sequence s = Tweens::MakeSequence();
    s.Append(Linear(0, 0.5f));
    s.SetLoops(3, LoopType::Incremental);
    Step(5, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 2.5f);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 3);
}

TEST_F(SequenceTest, ContentsLockAtTheFirstUpdate) {
    TestSupport::LogCapture logs;
    Sequence s = Tweens::MakeSequence();
    s.Append(Linear(0, 0.5f));
    Step();
    Tween late = Linear(1, 0.5f);
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_TRUE(logs.Contains("fixed once it has started"));
    EXPECT_TRUE(late.IsPlaying());  // refused, so it plays on its own
}

TEST_F(SequenceTest, RestartAppliesStartValuesOfElementsAtZeroOnly) {
    v[0] = 9;
    v[1] = 9;
    Sequence s = Tweens::MakeSequence();
    s.Append(Tweens::FromTo<float>([this](float x) { v[0] = x; }, 5.0f, 10.0f, 0.5f));
    s.Append(Tweens::FromTo<float>([this](float x) { v[1] = x; }, 5.0f, 10.0f, 0.5f));
    s.AppendCallback(Note('x'));
    s.Restart();
    s.Pause();
    EXPECT_FLOAT_EQ(v[0], 5);
    EXPECT_FLOAT_EQ(v[1], 9);
    Step(2, kQuarter);
    EXPECT_FLOAT_EQ(v[0], 5);  // paused

    // Complete jumps to the end without the inner callbacks.
    int completions = 0;
    s.OnComplete([&] { ++completions; });
    s.Complete();
    EXPECT_FLOAT_EQ(v[0], 10);
    EXPECT_FLOAT_EQ(v[1], 10);
    EXPECT_EQ(log, "");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}
