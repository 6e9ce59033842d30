// Auto sequences built from content: chained relative and absolute steps, join types, zero
// durations, colours that do not chain, the delay, auto-kill, loops, update types, rigid bodies,
// callbacks, and how building fails.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/time/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "framework/presentation/sequences/AutoSequence.h"
#include "framework/presentation/sequences/AutoStepKinds.h"
#include "tests/support/EngineFixture.h"

using namespace KilnFramework::Runtime;
using Engine::Vector3;

namespace {

// A quarter is exact in binary, so sums of frames reach 0.5, 1 or 1.5 s without rounding drift and
// the expected positions can be read at exact moments.
constexpr double kQuarter = 0.25;

// Tests describe a sequence as JSON fragments, Make turns them into a live object, and the test
// then steps the clock and compares positions with values worked out by hand. Unless told
// otherwise the object starts at (5, 0, 0), so a relative move of 1 ends at 6 while an absolute
// end ignores the 5.
class AutoSequenceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Debug::SetEchoToStderr(false);
        Step();  // the first frame advances nothing
    }
    void TearDown() override {
        // Reset here as well as in the test that changes it, so a test that stops early does not
        // leave time standing still.
        Engine::Time::timeScale(1);
        Engine::Debug::SetEchoToStderr(true);
        EngineFixture::TearDown();
    }

    // An object at (5, 0, 0) with an AutoSequence of `steps` (JSON step nodes, kinds without the
    // framework namespace) and `fields`, copied into the scene from a template.
    AutoSequence* Make(const std::string& steps, const std::string& fields = "", const std::string& extra = "",
                       const std::string& transform = R"({"position": [5, 0, 0]})") {
        // The separators for `extra` and `fields` are added only when those are not empty, because
        // a stray comma would make the parse throw. Components from `extra` are listed ahead of
        // the AutoSequence, and both arguments are raw JSON without leading or trailing commas.
        std::string node = R"({"name": "Mover", "transform": )" + transform +
                           R"(, "components": [)" + extra + (extra.empty() ? "" : ", ") +
                           R"({"type": "KilnFramework.Runtime.AutoSequence", "_steps": [)" + steps + "]" +
                           (fields.empty() ? "" : ", " + fields) + "}]}";
        // The fixture owns the template and only the copy made from it is handed back. Templates
        // gather here for the whole test and are destroyed with the fixture object, after
        // TearDown, so several calls to Make in one test do not disturb each other.
        templates.push_back(Engine::ContentLoader::BuildTemplate(nlohmann::json::parse(node), "test"));
        Engine::SceneObject* copy = Engine::Instantiate(templates.back().get());
        return copy->GetComponent<AutoSequence>();
    }
    // Without a `_type` among the extra fields the step moves the position. `more` is spliced in
    // after the duration, so it must be bare fields such as "_persist": true, with no comma in
    // front.
    static std::string Move(const std::string& end, float duration, const std::string& more = "") {
        return R"({"type": "KilnFramework.Runtime.AutoStepTransform", "_end": )" + end +
               ", \"_duration\": " + std::to_string(duration) + (more.empty() ? "" : ", " + more) + "}";
    }
    static std::string Scale(const std::string& end, float duration, const std::string& more = "") {
        // A scale step is the same transform step with its `_type` set, so every option that works
        // for Move can be passed through `more` here too.
        return Move(end, duration, R"("_type": "Scale")" + (more.empty() ? "" : ", " + more));
    }
    static std::string Interval(float seconds) {
        return R"({"type": "KilnFramework.Runtime.AutoStepInterval", "_interval": )" + std::to_string(seconds) + "}";
    }
    static Vector3 Pos(AutoSequence* s) { return s->transform()->localPosition(); }

    TestSupport::LogCapture log;
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;
};

// The three axes are checked one by one without stopping, so a failure shows all that differ. It
// is reported at these lines rather than at the caller, which is why the loops add a SCOPED_TRACE.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(AutoSequenceTest, RelativeStepsAddUpAndTheObjectWaitsAtItsStartUntilPlayed) {
    AutoSequence* s = Make(Move("[1, 0, 0]", 1) + ", " + Move("[1, 0, 0]", 1));
    Engine::Tween t = s->Tween();
    EXPECT_EQ(t, s->sequence());
    EXPECT_FLOAT_EQ(t.Duration(), 2);
    ExpectNear(Pos(s), {5, 0, 0});
    // A full second passes between building and Play. The object must not drift, since Tween()
    // only builds here and the content does not ask to play on awake.
    Step(4, kQuarter);
    ExpectNear(Pos(s), {5, 0, 0});
    t.Play();
    Step(2, kQuarter);
    ExpectNear(Pos(s), {5.5f, 0, 0});
    // 1.5 s in: the first step is complete at 6 and the second is halfway through its own unit,
    // giving 6.5.
    Step(4, kQuarter);
    ExpectNear(Pos(s), {6.5f, 0, 0});
    Step(2, kQuarter);
    ExpectNear(Pos(s), {7, 0, 0});
    EXPECT_EQ(s->Tween(), t) << "built once";
}

TEST_F(AutoSequenceTest, JoinTypesPlaceTheirTween) {
    // The "half" values are read 0.5 s after Play whatever the duration, not at half of it. For
    // the 2.5 s case that is still inside the first step.
    struct Case {
        const char* name;
        std::string steps;
        float duration;
        Vector3 positionAtHalf, scaleAtHalf, positionAtEnd, scaleAtEnd;
    };
    // Each duration follows from where the second step lands. A joined step shares the start of
    // the one before it, so two steps of 1 s last 1 s together; one inserted at 1.5 s ends at 1.5
    // + 1 = 2.5 s. The zero-duration step has an absolute end, hence the jump to (0, 3, 0) instead
    // of an offset from 6.
    const Case cases[] = {
        {"join after append runs together", Move("[1, 0, 0]", 1) + ", " + Scale("[1, 1, 0]", 1, R"("_joinType": "Join")"),
         1, {5.5f, 0, 0}, {1.5f, 1.5f, 1}, {6, 0, 0}, {2, 2, 1}},
        {"join after an interval starts at its start", Interval(1) + ", " + Move("[1, 0, 0]", 1, R"("_joinType": "Join")"),
         1, {5.5f, 0, 0}, {1, 1, 1}, {6, 0, 0}, {1, 1, 1}},
        {"zero duration joins at the end, as a jump",
         Move("[1, 0, 0]", 1) + ", " + Move("[0, 3, 0]", 0, R"("_joinType": "Join", "_persist": true)"), 1,
         {5.5f, 0, 0}, {1, 1, 1}, {0, 3, 0}, {1, 1, 1}},
        {"insert at a time lengthens the sequence",
         Move("[1, 0, 0]", 1) + ", " + Move("[1, 0, 0]", 1, R"("_joinType": "Insert", "_insertTime": 1.5)"), 2.5f,
         {5.5f, 0, 0}, {1, 1, 1}, {7, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoSequence* s = Make(c.steps);
        Engine::Tween t = s->Tween();
        EXPECT_FLOAT_EQ(t.Duration(), c.duration);
        t.Play();
        Step(2, kQuarter);
        ExpectNear(Pos(s), c.positionAtHalf);
        ExpectNear(s->transform()->localScale(), c.scaleAtHalf);
        // 0.5 s has already gone by, so this runs past the end by that much and also shows that
        // the object stays at its final values.
        RunFor(c.duration, kQuarter);
        ExpectNear(Pos(s), c.positionAtEnd);
        ExpectNear(s->transform()->localScale(), c.scaleAtEnd);
    }
}

TEST_F(AutoSequenceTest, PersistedEndsAreAbsoluteWhateverThePreviousStepsDid) {
    // The steps mix both kinds of end: relative to (6, 0, 0), absolute at (0, 3, 0), then relative
    // again with no duration, which gives (0 + 1, 3, 0).
    AutoSequence* s = Make(Move("[1, 0, 0]", 1) + ", " + Move("[0, 3, 0]", 1, R"("_persist": true)") + ", " +
                           Move("[1, 0, 0]", 0));
    s->Tween().Play();
    Step(6, kQuarter);  // halfway through the second step: from (6, 0, 0) toward (0, 3, 0)
    ExpectNear(Pos(s), {3, 1.5f, 0});
    Step(2, kQuarter);
    SCOPED_TRACE("the zero-duration step jumps by its offset from the absolute end");
    ExpectNear(Pos(s), {1, 3, 0});
}

TEST_F(AutoSequenceTest, ColourStepsStartFromTheColourAtBuildingNotFromTheStepBefore) {
    std::string red = R"({"type": "KilnFramework.Runtime.AutoStepGraphicColor", "_color": [1, 0, 0, 1], "_duration": 1})";
    std::string blue = R"({"type": "KilnFramework.Runtime.AutoStepGraphicColor", "_color": [0, 0, 1, 1], "_duration": 1})";
    // The Image is given no colour in the JSON, so it starts at its default, and the expected
    // values rest on that being white.
    AutoSequence* s = Make(red + ", " + blue, "", R"({"type": "Engine.Image"})", R"({"kind": "rect"})");
    auto* image = s->GetComponent<Engine::Image>();
    s->Tween().Play();
    Step(2, kQuarter);
    // Halfway from white to red, green has dropped from 1 to 0.5.
    EXPECT_NEAR(image->color().g, 0.5f, 1e-4f);
    Step(4, kQuarter);  // halfway from white to blue; chaining would have started from red
    // Green tells the two behaviours apart. From white to blue the halfway colour is (0.5, 0.5,
    // 1); chained from red it would be (0.5, 0, 0.5).
    EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color().b, 1, 1e-4f);
}

TEST_F(AutoSequenceTest, ADelayIsScheduledByReadingTweenWhichThenControlsTheDelayOnly) {
    AutoSequence* s = Make(Move("[1, 0, 0]", 0.5f), R"("_delay": 0.5)");
    Engine::Tween t = s->Tween();
    // With a delay, Tween() hands back a separate tween for the wait, while sequence() is still
    // the one that moves the object.
    EXPECT_NE(t, s->sequence());
    Step(1, kQuarter);
    t.Pause();
    // Two seconds is four times the delay, so the wait would have run out long ago if pausing the
    // handle did not hold it. Only 0.25 s of it has been used, and that is kept for when it
    // resumes.
    Step(8, kQuarter);
    ExpectNear(Pos(s), {5, 0, 0});
    EXPECT_FALSE(s->sequence().IsPlaying());
    t.Play();
    Step(1, kQuarter);  // the delay's second quarter: the sequence starts
    EXPECT_TRUE(s->sequence().IsPlaying());
    // 0.75 s is enough for the 0.5 s move, and the object rests at 5 + 1 = 6.
    Step(3, kQuarter);
    ExpectNear(Pos(s), {6, 0, 0});
}

TEST_F(AutoSequenceTest, AutoKillPlaysOnceWhileAKeptSequenceCanBeReplayed) {
    for (bool autoKill : {true, false}) {
        SCOPED_TRACE(autoKill ? "auto-kill" : "kept");
        AutoSequence* s = Make(Move("[1, 0, 0]", 0.5f), std::string(R"("_playOnAwake": true, "_autoKill": )") +
                                                            (autoKill ? "true" : "false"));
        // 0.75 s takes the 0.5 s sequence past its end, where auto-kill either ends it or leaves
        // it ready to replay.
        Step(3, kQuarter);
        ExpectNear(Pos(s), {6, 0, 0});
        // On a killed sequence Restart has no effect and Tween() does not build a new one, so the
        // object stays at 6. A kept one goes back to 5 and after 0.25 s of its 0.5 s stands at
        // 5.5.
        s->Tween().Restart();
        Step(1, kQuarter);
        ExpectNear(Pos(s), autoKill ? Vector3{6, 0, 0} : Vector3{5.5f, 0, 0});
        EXPECT_EQ(s->Tween().IsActive(), !autoKill);
    }
}

TEST_F(AutoSequenceTest, LoopsRepeatTheWholeSequenceOrOneStepInsideIt) {
    AutoSequence* forever = Make(Move("[1, 0, 0]", 0.5f), R"("_playOnAwake": true, "_loopTime": -1)");
    AutoSequence* stepLoops =
        Make(Move("[1, 0, 0]", 0.5f, R"("_loopTime": 2, "_loopType": "Yoyo")") + ", " + Move("[0, 1, 0]", 0.5f),
             R"("_playOnAwake": true)");
    // An endless sequence reports -1 instead of a length. The other lasts two loops of 0.5 s plus
    // a second step of 0.5 s, which is 1.5 s.
    EXPECT_FLOAT_EQ(forever->Tween().Duration(), -1);
    EXPECT_FLOAT_EQ(stepLoops->Tween().Duration(), 1.5f);
    // Both objects are at 5.5 for different reasons: the endless one has restarted and is halfway
    // forward again, the yoyo is halfway back.
    Step(3, kQuarter);  // 0.75 s: the first step is on its way back
    ExpectNear(Pos(forever), {5.5f, 0, 0});
    ExpectNear(Pos(stepLoops), {5.5f, 0, 0});
    // At 1.25 s the yoyo has brought the first step back to 5, yet the second starts from that
    // step's end at 6 and is halfway up, at (6, 0.5, 0).
    Step(2, kQuarter);  // the second step chains from the first step's end, not from where its loops left it
    ExpectNear(Pos(forever), {5.5f, 0, 0});
    ExpectNear(Pos(stepLoops), {6, 0.5f, 0});
    // Long enough for dozens of loops. The finite sequence has ended and is no longer active
    // although its JSON sets no `_autoKill`, so killing is the default.
    RunFor(20, kQuarter);
    EXPECT_TRUE(forever->Tween().IsPlaying());
    EXPECT_FALSE(stepLoops->Tween().IsActive());
}

TEST_F(AutoSequenceTest, ARelativeTurnOf720DegreesEndsWhereItStartedWithoutSpinning) {
    AutoSequence* s = Make(Move("[0, 0, 720]", 1, R"("_type": "Rotation")"), R"("_playOnAwake": true)", "",
                           R"({"rotation": 30})");
    // Every frame is sampled, as the end alone proves nothing: a full turn reads the same as none.
    // A steady spin of 720 degrees in one second would show 30 + 180 = 210 at 0.25 s. The fifth
    // sample lies after the end.
    for (int i = 0; i < 5; ++i) {
        Step(1, kQuarter);
        EXPECT_NEAR(s->transform()->localEulerAngles().z, 30, 1e-3f) << "at " << (i + 1) * kQuarter << " s";
    }
}

TEST_F(AutoSequenceTest, UpdateTypesAndTimeScaleDecideWhenTheSequenceAdvances) {
    // `advances` means only that the object has clearly left its start, since not every update
    // type is sure to have used the whole 0.5 s by the time the position is read.
    struct Case {
        const char* fields;
        float timeScale;
        bool advances;
    };
    const Case cases[] = {
        {R"("_updateType": "Normal")", 0, false},
        {R"("_updateType": "Normal", "_ignoreTimeScale": true)", 0, true},
        {R"("_updateType": "Late")", 1, true},
        {R"("_updateType": "Fixed")", 1, true},
        {R"("_updateType": "Fixed", "_ignoreTimeScale": true)", 0, false},  // no physics step runs
        {R"("_updateType": "Manual")", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Set before the object is made, so a sequence that plays on awake never sees a frame at
        // the previous case's scale.
        Engine::Time::timeScale(c.timeScale);
        AutoSequence* s = Make(Move("[1, 0, 0]", 1), std::string(R"("_playOnAwake": true, )") + c.fields);
        Step(2, kQuarter);
        // A full 0.5 s would give 5.5. The threshold of 5.3 accepts a sequence that lags a little
        // and still rejects one that stands at 5.
        EXPECT_EQ(Pos(s).x > 5.3f, c.advances) << Pos(s).x;
        Engine::Time::timeScale(1);
    }
    AutoSequence* manual = Make(Move("[1, 0, 0]", 1), R"("_playOnAwake": true, "_updateType": "Manual")");
    // An ordinary frame must add nothing to a manual sequence; if it did, the position after the
    // 0.5 s given by hand would be past 5.5.
    Step();
    Engine::Tweens::ManualUpdate(0.5f, 0.5f);
    ExpectNear(Pos(manual), {5.5f, 0, 0});
}

TEST_F(AutoSequenceTest, RigidBodyStepsMoveTheBodyThroughPhysicsFromItsPlaceAtBuilding) {
    std::string body = R"({"type": "Engine.Rigidbody2D", "bodyType": "Kinematic"})";
    AutoSequence* s = Make(R"({"type": "KilnFramework.Runtime.AutoStepRigidBody", "_end": [2, 1, 0], "_duration": 0.5})",
                           "", body);
    auto* rb = s->GetComponent<Engine::Rigidbody2D>();
    // Called only for its side effect of building. The result is not needed until Play.
    s->Tween();
    ExpectNear(Pos(s), {7, 1, 0});  // building leaves the transform at the step's end
    Step(1, kQuarter);
    // The body is read instead of the transform, because this step moves the object through
    // physics and the two differ right after building: 7 for the transform, 5 for the body.
    EXPECT_NEAR(rb->position().x, 5, 1e-3f) << "restarting moved the body back to its start";
    s->Tween().Play();
    // The move takes 0.5 s; the extra quarter gives physics time to bring the body to (5 + 2, 0 +
    // 1).
    Step(3, kQuarter);
    EXPECT_NEAR(rb->position().x, 7, 1e-3f);
    EXPECT_NEAR(rb->position().y, 1, 1e-3f);
}

TEST_F(AutoSequenceTest, CallbackStepsRaiseTheirEventAppendedOrInsertedAtATime) {
    AutoSequence* s = Make(Interval(1) + R"(, {"type": "KilnFramework.Runtime.AutoStepCallback"},
                             {"type": "KilnFramework.Runtime.AutoStepCallback", "_insert": true, "_insertTime": 0.5})");
    std::vector<float> times;
    // Steps 1 and 2 are the callbacks, step 0 being the interval, and the casts rely on that
    // order. The lambda keeps a reference to the local `times`, which must outlive the playback;
    // six quarters run past the last event at 1 s, before the test returns.
    for (int i : {1, 2})
        static_cast<AutoStepCallback*>(s->Steps()[i].get())->event().Subscribe(Engine::Delegate<>::Lambda([&times, this] {
            times.push_back(static_cast<float>(clock.Now()));
        }));
    double start = clock.Now();
    s->Tween().Play();
    Step(6, kQuarter);
    // Must stop the test on failure, since the lines below index both entries. The first is the
    // inserted callback at 0.5 s, although it comes last in the list.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0] - start, 0.5, 1e-6);
    EXPECT_NEAR(times[1] - start, 1, 1e-6);
}

TEST_F(AutoSequenceTest, ListenersNamedInContentAreReportedNotSilentlyDropped) {
    // Content cannot name a callback's listeners (code subscribes them): a file that tries is
    // told so, and the step still raises its event for code.
    AutoSequence* s = Make(R"({"type": "KilnFramework.Runtime.AutoStepCallback",
                               "_event": [{"target": {"ref": "Mover"}, "method": "Play"}]})");
    EXPECT_TRUE(log.Contains("unknown field '_event' of KilnFramework.Runtime.AutoStepCallback"));
    int raised = 0;
    static_cast<AutoStepCallback*>(s->Steps()[0].get())->event().Subscribe(Engine::Delegate<>::Lambda([&raised] { ++raised; }));
    s->Tween().Play();
    // One frame is enough: a sequence holding only a callback has no length to wait through.
    Step();
    EXPECT_EQ(raised, 1);
}

TEST_F(AutoSequenceTest, BuildingStopsAtAStepThatCannotBeAddedAndLogsWhichOne) {
    struct Case {
        const char* name;
        std::string steps;
        float duration;  // what was added before the failing step
    };
    // Where a valid step follows the faulty one the duration stays 1; had building skipped the
    // fault and gone on, it would be 2. Cases that fail at their first step leave an empty
    // sequence of length 0.
    const Case cases[] = {
        {"a missing step", Move("[1, 0, 0]", 1) + ", null, " + Move("[1, 0, 0]", 1), 1},
        {"no rect transform", Move("[1, 0, 0]", 1) + R"(, {"type": "KilnFramework.Runtime.AutoStepUIRect", "_duration": 1}, )" +
                                  Move("[1, 0, 0]", 1), 1},
        {"no graphic", R"({"type": "KilnFramework.Runtime.AutoStepGraphicColor", "_duration": 1})", 0},
        {"no rigid body", R"({"type": "KilnFramework.Runtime.AutoStepRigidBody", "_duration": 1})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so each one compares with the count taken before its
        // object was made. One more error also means building reports the first failure and
        // nothing after it.
        int errors = log.Count(Engine::LogType::Error);
        AutoSequence* s = Make(c.steps, R"("_playOnAwake": true)");
        Step();
        EXPECT_EQ(log.Count(Engine::LogType::Error), errors + 1);
        EXPECT_TRUE(log.Contains("AutoSequence on 'Mover': step ")) << log.lines.back().second;
        EXPECT_FLOAT_EQ(s->sequence().Duration(), c.duration);
    }
}

TEST_F(AutoSequenceTest, AGroupFadeWithoutACanvasGroupFailsOnlyWhenItBeginsToPlay) {
    std::string fade = R"({"type": "KilnFramework.Runtime.AutoStepGroupFade", "_alpha": 0, "_duration": 0.5})";
    AutoSequence* missing = Make(Interval(0.5f) + ", " + fade, R"("_playOnAwake": true)");
    AutoSequence* present = Make(fade, R"("_playOnAwake": true)", R"({"type": "Engine.CanvasGroup"})");
    // At 0.25 s the first object is still inside its 0.5 s interval, so its fade has not begun and
    // has nothing to complain about.
    Step(1, kQuarter);
    EXPECT_FALSE(log.Contains("canvas group"));
    // The fade was added in full, 0.5 + 0.5 = 1 s, because building does not look for the group.
    EXPECT_FLOAT_EQ(missing->sequence().Duration(), 1);
    // At 0.75 s the fade after the interval has begun and reported the missing group, while the
    // object that has one finished its fade at 0.5 s.
    Step(2, kQuarter);
    EXPECT_TRUE(log.Contains("AutoSequence on 'Mover': a group fade step plays without a canvas group"));
    EXPECT_FLOAT_EQ(present->GetComponent<Engine::CanvasGroup>()->alpha(), 0);
}

TEST_F(AutoSequenceTest, DestroyingTheComponentKillsTheSequenceWithoutCompletingIt) {
    AutoSequence* s = Make(Move("[1, 0, 0]", 1), R"("_playOnAwake": true)");
    Step(2, kQuarter);
    // Everything needed later is fetched first, because `s` must not be used once it is destroyed.
    // Only the component goes; the object and its transform remain and can still be read.
    Engine::Sequence seq = s->sequence();
    Engine::SceneObject* o = s->sceneObject();
    Engine::Transform* t = o->transform();
    Vector3 before = t->localPosition();
    Engine::Object::DestroyImmediate(s);
    EXPECT_FALSE(seq.IsActive());
    Step(2, kQuarter);
    // Completing on destruction would have put the object at 6. It must stay where it was halfway,
    // near 5.5.
    ExpectNear(t->localPosition(), before);
}

TEST_F(AutoSequenceTest, DurationBySpeedTurnsASpeedIntoTheTimeTheDisplacementTakes) {
    AutoSequence* s = Make(Move("[3, 4, 0]", 2) + ", " + Move("[0, 0, 0]", 2));
    auto* moving = static_cast<AutoStepTween*>(s->Steps()[0].get());
    auto* still = static_cast<AutoStepTween*>(s->Steps()[1].get());
    // The duration field is read as a speed. The displacement (3, 4, 0) is 5 units long, and 5 / 2
    // gives 2.5 s. A step that goes nowhere has no time to derive and keeps its 2.
    moving->DurationBySpeed();
    still->DurationBySpeed();
    EXPECT_FLOAT_EQ(moving->duration(), 2.5f);
    EXPECT_FLOAT_EQ(still->duration(), 2);
}

TEST_F(AutoSequenceTest, DurationBySpeedWithASpeedThatGivesNoFiniteTimeMakesTheStepInstantWithOneWarning) {
    // 5 / 0 has no finite value and 5 / -3 would be a negative time. Both end as a duration of 0,
    // with the warning logged during the conversion and not again on playing.
    for (float speed : {0.0f, -3.0f}) {
        SCOPED_TRACE(speed);
        int warnings = log.Count(Engine::LogType::Warning);
        AutoSequence* s = Make(Move("[3, 4, 0]", speed));
        auto* step = static_cast<AutoStepTween*>(s->Steps()[0].get());
        step->DurationBySpeed();
        EXPECT_FLOAT_EQ(step->duration(), 0);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), warnings + 1);
        s->Tween().Play();
        Step();
        ExpectNear(Pos(s), {8, 4, 0});  // the instant step: a jump at the end of the sequence
    }
}

}  // namespace
