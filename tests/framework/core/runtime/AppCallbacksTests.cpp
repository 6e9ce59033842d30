/*
 * Checks when application events and delayed actions fire, by stepping the engine frame by frame
 * with chosen time deltas. Listeners write lines to a Journal or bump counters, and the tests
 * compare the resulting order and counts. AppCallbacks supplies the frame, physics, pause and
 * focus events, while RoutineUtility runs its waits on the GlobalRoutine object. The results
 * depend on the exact deltas, because fixed steps of 0.02 s are taken from time accumulated over
 * frames.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Time.h"
#include "framework/core/runtime/AppCallbacks.h"
#include "framework/core/runtime/GlobalRoutine.h"
#include "framework/core/runtime/RoutineUtility.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace KilnFramework::Runtime;
using Engine::Delegate;

namespace {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    // Gives the first match only, or -1 when the line is absent, which sorts below every real
    // position.
    long IndexOf(const std::string& s) const {
        auto it = std::find(lines.begin(), lines.end(), s);
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

class UpdateRecorder : public Engine::Component {
public:
    Journal* journal = nullptr;
    // Uses journal without a null check, so a test must assign it right after AddComponent, before
    // the next Step.
    void Update() override { journal->Add("component update"); }
};

Delegate<> Note(Journal& j, std::string line) {
    // The line is copied into the delegate but the journal is held by reference, so the journal
    // must outlive every call of the event.
    return Delegate<>::Lambda([&j, line] { j.Add(line); });
}

using AppCallbacksTest = TestSupport::EngineFixture;

TEST_F(AppCallbacksTest, FrameEventsFollowTheFrameOrder) {
    Journal journal;
    auto* recorder = Engine::SceneObject::Create("Recorder")->AddComponent<UpdateRecorder>();
    recorder->journal = &journal;
    AppCallbacks* app = AppCallbacks::instance();
    app->eventUpdate += Note(journal, "update");
    app->eventLateFrame += Note(journal, "late");
    int steps = 0;
    app->OnPhysicsStep += Delegate<>::Lambda([&] { ++steps; });

    Step();  // the first frame only starts the clock
    journal.lines.clear();
    // 0.05 s holds two whole steps of 0.02 s, and 0.01 s is left over for later frames.
    Step(1, 0.05);  // two fixed steps of 0.02 s
    EXPECT_EQ(steps, 2);
    ASSERT_NE(journal.IndexOf("late"), -1);
    EXPECT_GT(journal.IndexOf("late"), journal.IndexOf("update"));
    EXPECT_GT(journal.IndexOf("late"), journal.IndexOf("component update"));
    journal.lines.clear();
    Step();
    // The journal was cleared just before this single frame, so a count of 1 means each event
    // fires once per frame.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "update"), 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "late"), 1);
}

TEST_F(AppCallbacksTest, PauseAndFocusCarryTheirFlags) {
    AppCallbacks* app = AppCallbacks::instance();
    std::vector<std::string> seen;
    app->eventApplicationPause +=
        Delegate<bool>::Lambda([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    app->eventApplicationFocus +=
        Delegate<bool>::Lambda([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    // Pause and focus are interleaved on purpose: the expected list shows that each call reaches
    // its listeners at once and in order, with the flag unchanged.
    Engine::Runtime::NotifyPause(true);
    Engine::Runtime::NotifyFocus(false);
    Engine::Runtime::NotifyPause(false);
    Engine::Runtime::NotifyFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
}

// One failing listener (a data block that cannot save) must not keep the others from hearing.
TEST_F(AppCallbacksTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    TestSupport::LogCapture log;
    Journal journal;
    AppCallbacks* app = AppCallbacks::instance();
    app->eventApplicationPause += Delegate<bool>::Lambda([](bool) { throw std::runtime_error("listener broke"); });
    // An int is not a std::exception and has no message, so it tests the fallback that logs
    // "unknown exception". Both throwing listeners are added before the journal one, so "after" is
    // written only if each throw is contained separately.
    app->eventApplicationPause += Delegate<bool>::Lambda([](bool) { throw 7; });
    app->eventApplicationPause += Delegate<bool>::Lambda([&](bool) { journal.Add("after"); });
    Engine::Runtime::NotifyPause(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"after"}));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2);
    EXPECT_TRUE(log.Contains("AppCallbacks.eventApplicationPause: listener broke"));
    EXPECT_TRUE(log.Contains("AppCallbacks.eventApplicationPause: unknown exception"));
}

TEST_F(AppCallbacksTest, SteadyFramesAllocateNothing) {
    struct Listener {
        int calls = 0;
        void Hit() { ++calls; }
    } listener;
    AppCallbacks* app = AppCallbacks::instance();
    app->eventUpdate += {&listener, &Listener::Hit};
    app->eventLateFrame += {&listener, &Listener::Hit};
    app->OnPhysicsStep += {&listener, &Listener::Hit};
    // Creates the routine host before counting starts, so its creation is not charged to the
    // steady frames.
    ASSERT_NE(GlobalRoutine::instance(), nullptr);
    // Warm-up frames let first-time allocations happen before the counter exists. The counter is
    // created last, just before the measured frames.
    Step(3);
    int before = listener.calls;
    TestSupport::AllocationCounter allocations;
    Step(20, 0.02);
    EXPECT_EQ(allocations.count(), 0u);
    // Each 0.02 s frame brings one update, one late frame and one physics step, so 20 frames make
    // 60 calls.
    EXPECT_EQ(listener.calls - before, 60);
}

using RoutineUtilityTest = TestSupport::EngineFixture;

TEST_F(RoutineUtilityTest, SecondWaitsFollowOrIgnoreTheTimeScale) {
    Journal journal;
    Engine::Time::timeScale(0.5f);
    RoutineUtility::WaitForSeconds(1, [&] { journal.Add("scaled"); });
    RoutineUtility::WaitForSecondsRealtime(1, [&] { journal.Add("realtime"); });
    // With equal bounds the random wait is exactly 1 second, which makes its outcome predictable.
    RoutineUtility::WaitForSecondsWithRandomInterval(1, 1, [&] { journal.Add("random"); });
    // At half speed 1.1 real seconds are only 0.55 scaled seconds, so just the realtime wait is
    // over. After one more second the scaled clock stands at 1.05 and the other two have fired.
    RunFor(1.1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"realtime"}));
    RunFor(1.0);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"realtime", "scaled", "random"}));
    RunFor(2.0);
    EXPECT_EQ(journal.lines.size(), 3u);  // each action runs once
    // The time scale is global state, so it is put back for whatever runs next.
    Engine::Time::timeScale(1);
}

TEST_F(RoutineUtilityTest, EndOfFrameAndPhysicsStepWaits) {
    Journal journal;
    Engine::SceneObject::Create("Recorder")->AddComponent<UpdateRecorder>()->journal = &journal;
    Step();  // the first frame only starts the clock
    journal.lines.clear();
    RoutineUtility::WaitForEndOfFrame([&] { journal.Add("end of frame"); });
    // 0.01 s is less than one fixed step, so it stays in the accumulator and counts toward the
    // physics wait below.
    Step(1, 0.01);  // no fixed step in this frame
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"component update", "end of frame"}));

    bool stepped = false;
    RoutineUtility::WaitForPhysicsStep([&] { stepped = true; });
    // The accumulator reaches 0.015 s, still short of 0.02 s, so the action must not run yet.
    Step(1, 0.005);
    EXPECT_FALSE(stepped);
    Step(1, 0.01);  // the accumulated 0.025 s makes one step
    EXPECT_TRUE(stepped);
}

TEST_F(RoutineUtilityTest, PendingActionsSurviveASceneLoadOnThePersistentHost) {
    TestSupport::TempContent content;
    content.Write("scenes/Empty.json", R"({"name": "Empty", "objects": []})");
    Engine::SceneManager::SetBuildList({"scenes/Empty"});
    bool ran = false;
    RoutineUtility::WaitForSeconds(0.5f, [&] { ran = true; });
    // hasInstance creates nothing, so a true answer shows that the wait itself made the host.
    ASSERT_TRUE(GlobalRoutine::hasInstance());
    EXPECT_EQ(GlobalRoutine::instance()->transform()->parent()->sceneObject()->name(), "Singletons");
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0));
    RunFor(0.6);
    EXPECT_TRUE(ran);
}

TEST_F(RoutineUtilityTest, StartAndStopARoutineAndRejectAMissingAction) {
    int ticks = 0;
    // The counter is a reference parameter, so the suspended routine keeps referring to the
    // caller's variable, which must outlive it. The loop has no exit and ends only through Stop.
    auto ticker = [](int& n) -> Engine::Routine {
        for (;;) {
            ++n;
            co_yield Engine::Wait::NextFrame();
        }
    };
    Engine::RoutineHandle h = RoutineUtility::Start(ticker(ticks));
    ASSERT_TRUE(h);
    Step(3);
    int seen = ticks;
    // Only a lower bound is checked, so the test does not depend on whether Start already runs the
    // first part of the routine.
    EXPECT_GE(seen, 3);
    RoutineUtility::Stop(h);
    Step(3);
    EXPECT_EQ(ticks, seen);

    TestSupport::LogCapture log;
    // A missing action is reported in the log instead of being thrown. The capture starts before
    // the call, so it sees the message whether it is logged at once or during the next frame.
    RoutineUtility::WaitForSeconds(0, nullptr);
    Step();
    EXPECT_TRUE(log.Contains("without an action"));
}

}  // namespace
