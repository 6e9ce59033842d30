/*
 * Drives StateMachine through registration, label changes and updates, and checks the exact order
 * of the calls it makes. Owner binds its member functions as state actions that append to one log,
 * so a single vector comparison shows both which actions ran and in what order. A label has to be
 * registered before a change to it, since an unregistered one throws. Other tests bind lambdas, an
 * object state or a nested machine instead, and the last one counts allocations while machines
 * that log nothing are switched and updated.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "framework/core/state/StateMachine.h"
#include "tests/support/AllocationCounter.h"

using namespace KilnFramework::Runtime;
using Engine::Delegate;

namespace {
enum class BeeState { Strike, Bounce, Reposition, Idle };
// Has no ENGINE_ENUM_NAMES entry, so ToString has only the number to show: Two gives "2".
enum class Unnamed { Zero, One, Two };
}  // namespace
ENGINE_ENUM_NAMES(BeeState, {BeeState::Strike, "Strike"}, {BeeState::Bounce, "Bounce"},
                  {BeeState::Reposition, "Reposition"}, {BeeState::Idle, "Idle"})

namespace {

// The actions are bound to `this`, so an Owner has to stay where it was constructed. The tests
// create it as a local and never copy or move it.
struct Owner {
    std::vector<std::string> log;
    StateMachine<BeeState> fsm;
    bool bounceFromStrikeStart = false;
    void StrikeStart() {
        log.push_back("strike start");
        // Cleared before the nested change, so the flag works once and a later entry to Strike
        // does not bounce again.
        if (bounceFromStrikeStart) {
            bounceFromStrikeStart = false;
            fsm.ChangeState(BeeState::Bounce);
        }
    }
    void StrikeUpdate() { log.push_back("strike update"); }
    void StrikeStop() { log.push_back("strike stop"); }
    void BounceStart() { log.push_back("bounce start"); }
    void BounceStop() { log.push_back("bounce stop"); }
    // Reads the label when the notification arrives, not when the change was asked for. With
    // nested changes both notifications therefore name the innermost state.
    void Changed() { log.push_back("changed to " + fsm.ToString()); }

    Owner() {
        fsm.AddState(BeeState::Strike, {this, &Owner::StrikeStart}, {this, &Owner::StrikeUpdate},
                     {this, &Owner::StrikeStop});
        // The empty braces leave Bounce without an update action. Reposition is not registered at
        // all, which the unknown-label test relies on.
        fsm.AddState(BeeState::Bounce, {this, &Owner::BounceStart}, {}, {this, &Owner::BounceStop});
        fsm.AddState(BeeState::Idle);
        fsm.OnStateChanged += {this, &Owner::Changed};
    }
};

TEST(StateMachine, BeforeAnyStateUpdateDoesNothingAndLabelsAreAnError) {
    Owner o;
    o.fsm.Update();
    EXPECT_TRUE(o.log.empty());
    // ToString answers with an empty string before the first change, while the two label getters
    // throw because they have no label to return.
    EXPECT_EQ(o.fsm.ToString(), "");
    EXPECT_THROW(o.fsm.CurrentState(), std::logic_error);
    EXPECT_THROW(o.fsm.PreviousState(), std::logic_error);
}

TEST(StateMachine, ChangeRunsStopThenStartThenNotifies) {
    Owner o;
    o.fsm.ChangeState(BeeState::Strike);
    EXPECT_EQ(o.fsm.CurrentState(), BeeState::Strike);
    EXPECT_EQ(o.fsm.PreviousState(), BeeState::Strike);  // nothing before the first state
    o.fsm.Update();
    // With an argument, CurrentState acts as a change: the log shows the same stop, start and
    // notify sequence as ChangeState.
    o.fsm.CurrentState(BeeState::Bounce);
    o.fsm.Update();  // Bounce has no update action
    EXPECT_EQ(o.fsm.PreviousState(), BeeState::Strike);
    EXPECT_EQ(o.fsm.CurrentState(), BeeState::Bounce);
    o.fsm.ChangeState(BeeState::Bounce);  // same label: stop and start again
    EXPECT_EQ(o.fsm.PreviousState(), BeeState::Bounce);
    EXPECT_EQ(o.log, (std::vector<std::string>{"strike start", "changed to Strike", "strike update",
                                               "strike stop", "bounce start", "changed to Bounce",
                                               "bounce stop", "bounce start", "changed to Bounce"}));
}

TEST(StateMachine, NestedChangeFinishesBeforeTheOuterNotification) {
    Owner o;
    o.fsm.ChangeState(BeeState::Idle);
    o.log.clear();
    o.bounceFromStrikeStart = true;
    // StrikeStart runs inside this call and changes to Bounce, so Strike is stopped while its own
    // start action is still on the call stack.
    o.fsm.ChangeState(BeeState::Strike);
    // The inner change (Strike -> Bounce) notifies first; the outer one still notifies after.
    EXPECT_EQ(o.log, (std::vector<std::string>{"strike start", "strike stop", "bounce start",
                                               "changed to Bounce", "changed to Bounce"}));
    EXPECT_EQ(o.fsm.CurrentState(), BeeState::Bounce);
    // The outer change must not write its labels again after the inner one, or Bounce would be
    // lost as the current state.
    EXPECT_EQ(o.fsm.PreviousState(), BeeState::Strike);
}

TEST(StateMachine, UnknownLabelThrowsAfterTheStopActionAndKeepsTheOldState) {
    Owner o;
    o.fsm.ChangeState(BeeState::Strike);
    o.log.clear();
    // The stop action runs before the label is looked up, so a failed change leaves Strike current
    // although its stop action has already run. No start action or notification follows.
    EXPECT_THROW(o.fsm.ChangeState(BeeState::Reposition), std::out_of_range);
    EXPECT_EQ(o.log, (std::vector<std::string>{"strike stop"}));
    EXPECT_EQ(o.fsm.CurrentState(), BeeState::Strike);
}

TEST(StateMachine, ReRegisteringReplacesTheState) {
    StateMachine<int> fsm;
    int first = 0, second = 0;
    fsm.AddState(1, Delegate<>::Lambda([&] { ++first; }));
    fsm.AddState(1, Delegate<>::Lambda([&] { ++second; }));
    fsm.ChangeState(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fsm.ToString(), "1");
}

// A start action that registers its own label again keeps running to its end, and the state
// keeps its old actions until the next change enters the new registration.
TEST(StateMachine, AStateReRegisteredByItsOwnActionKeepsItsActionsUntilTheNextChange) {
    StateMachine<int> fsm;
    std::vector<std::string> log;
    // The name is captured by value because the delegate outlives this call; the log is captured
    // by reference because it belongs to the test.
    auto action = [&](std::string name) { return Delegate<>::Lambda([&log, name] { log.push_back(name); }); };
    fsm.AddState(2);
    // The start action reads its captured string after replacing its own registration. The string
    // is long so that its characters lie on the heap, where a read after the delegate's
    // destruction would be a use of freed memory.
    fsm.AddState(1,
                 Delegate<>::Lambda([&, name = std::string("old start, long enough to live on the heap")] {
                     fsm.AddState(1, action("new start"), action("new update"), action("new stop"));
                     // The first nine characters are "old start".
                     log.push_back(name.substr(0, 9));
                 }),
                 action("old update"), action("old stop"));
    fsm.ChangeState(1);
    fsm.Update();
    // Leaving runs "old stop", not "new stop"; the second entry to 1 is the first to use the new
    // actions.
    fsm.ChangeState(2);
    fsm.ChangeState(1);
    fsm.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"old start", "old update", "old stop", "new start", "new update"}));
}

TEST(StateMachine, ToStringNamesEnumLabelsOrFallsBackToTheNumber) {
    Owner o;
    o.fsm.ChangeState(BeeState::Strike);
    EXPECT_EQ(o.fsm.ToString(), "Strike");
    StateMachine<Unnamed> plain;
    plain.AddState(Unnamed::Two);
    plain.ChangeState(Unnamed::Two);
    EXPECT_EQ(plain.ToString(), "2");
}

struct ObjectState : IStateMachine {
    std::vector<std::string> log;
    void Init() override { log.push_back("init"); }
    void OnStart() override { log.push_back("start"); }
    void OnUpdate() override { log.push_back("update"); }
    void OnStop() override { log.push_back("stop"); }
};

TEST(StateMachine, ObjectStatesAreInitialisedAtOnceAndDriven) {
    // Declared before the machine that is given its address, so it is destroyed after it.
    ObjectState state;
    StateMachine<BeeState> fsm;
    fsm.AddState(BeeState::Strike, &state);
    EXPECT_EQ(state.log, (std::vector<std::string>{"init"}));
    fsm.AddState(BeeState::Idle);
    fsm.ChangeState(BeeState::Strike);
    fsm.Update();
    fsm.ChangeState(BeeState::Idle);
    EXPECT_EQ(state.log, (std::vector<std::string>{"init", "start", "update", "stop"}));
}

TEST(StateMachine, SubMachineRestartsOnEntryAndIsLeftAsItIs) {
    std::vector<std::string> log;
    StateMachine<int> sub;
    sub.AddState(1, Delegate<>::Lambda([&] { log.push_back("sub1 start"); }),
                 Delegate<>::Lambda([&] { log.push_back("sub1 update"); }),
                 Delegate<>::Lambda([&] { log.push_back("sub1 stop"); }));
    sub.AddState(2, Delegate<>::Lambda([&] { log.push_back("sub2 start"); }));
    StateMachine<BeeState> parent;
    // The last argument is the label the sub-machine changes to each time the parent enters
    // Bounce.
    parent.AddState(BeeState::Bounce, &sub, 1);
    parent.AddState(BeeState::Idle);

    parent.ChangeState(BeeState::Bounce);
    parent.Update();
    parent.ChangeState(BeeState::Idle);  // the sub-machine is not stopped
    EXPECT_EQ(sub.CurrentState(), 1);
    parent.ChangeState(BeeState::Bounce);  // restarts: sub1 stop, sub1 start
    EXPECT_EQ(log, (std::vector<std::string>{"sub1 start", "sub1 update", "sub1 stop", "sub1 start"}));
}

TEST(StateMachine, ChangeStateAndUpdateAllocateNothing) {
    Owner o;
    o.fsm.ChangeState(BeeState::Idle);
    o.fsm.OnStateChanged -= {&o, &Owner::Changed};  // its log line allocates, the machine must not
    int changes = 0;
    // Hit only increments an int through a pointer, so the delegates run real code without
    // allocating.
    struct Count {
        int* n;
        void Hit() { ++*n; }
    } counter{&changes};
    o.fsm.OnStateChanged += {&counter, &Count::Hit};
    StateMachine<BeeState> quiet;
    quiet.AddState(BeeState::Strike, {}, {&counter, &Count::Hit});
    quiet.AddState(BeeState::Idle);
    // Counting starts after all states and listeners are registered, so only changes and updates
    // are measured.
    TestSupport::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) {
        o.fsm.ChangeState(BeeState::Idle);
        quiet.ChangeState(BeeState::Strike);
        quiet.Update();
        quiet.ChangeState(BeeState::Idle);
    }
    EXPECT_EQ(allocations.count(), 0u);
    // Each of the 10 passes adds one notification from o.fsm and one update from quiet, giving 20.
    // The changes of quiet have no listener and add nothing.
    EXPECT_EQ(changes, 20);
}

}  // namespace
