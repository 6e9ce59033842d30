#pragma once
// A small finite-state machine: states named by labels (in practice enum values), each with
// optional start, update and stop actions, and one current state.
//
// ChangeState(label): the current state becomes the previous one, its stop action runs, the
// state registered under the label becomes current, its start action runs, then OnStateChanged
// is raised. Changing to the current label runs its stop and start again. A start or stop action
// may change state itself: the inner change finishes (with its notification) before the outer
// one goes on, so the outer notification comes last and the current state is whatever the last
// lookup stored. An unregistered label throws std::out_of_range after the stop action has run,
// leaving the old state current.
//
// CurrentState()/PreviousState() need a state to have been entered (they throw
// std::logic_error otherwise); PreviousState() answers the current label before a second change.
// Update() runs the current state's update action, if any. ChangeState and Update allocate
// nothing: states are made when registered, and actions are called in place.
//
// Registering a label again makes a new state record; the current state keeps the record it was
// entered with (its update and stop actions stay the old ones) until the next change, and a
// running action's record lives until the action returns, so an action may re-register its own
// label.
//
// Actions are Engine::Delegate<> (a member function {this, &Bee::Strike_Start}, a free function
// or Delegate<>::Lambda). A sub-machine state restarts the sub-machine at its start label on
// every entry, updates it from the parent's Update and leaves it as it is when the parent
// leaves. Main thread.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include "engine/core/events/Delegate.h"
#include "engine/core/events/Event.h"
#include "engine/core/reflection/FieldTraits.h"
#include "framework/core/state/IStateMachine.h"

namespace KilnFramework::Runtime {

template <class TLabel>
class StateMachine {
public:
    using Action = Engine::Delegate<>;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    void AddState(TLabel label, Action onStart = {}, Action onUpdate = {}, Action onStop = {}) {
        stateDictionary.insert_or_assign(
            label, std::make_shared<const State>(
                       State{label, std::move(onStart), std::move(onUpdate), std::move(onStop)}));
    }
    void AddState(TLabel label, IStateMachine* state) {
        state->Init();
        AddState(label, {state, &IStateMachine::OnStart}, {state, &IStateMachine::OnUpdate},
                 {state, &IStateMachine::OnStop});
    }
    template <class TSubStateLabel>
    void AddState(TLabel label, StateMachine<TSubStateLabel>* subMachine, TSubStateLabel subStateStartLabel) {
        AddState(label, Action::Lambda([subMachine, subStateStartLabel] {
                     subMachine->ChangeState(subStateStartLabel);
                 }),
                 {subMachine, &StateMachine<TSubStateLabel>::Update});
    }

    void ChangeState(TLabel newState) {
        previousState = currentState;
        if (StatePtr leaving = currentState; leaving && leaving->onStop) leaving->onStop();
        currentState = stateDictionary.at(newState);
        if (StatePtr entered = currentState; entered->onStart) entered->onStart();
        OnStateChanged.Invoke();
    }

    TLabel CurrentState() const { return Entered().label; }
    void CurrentState(TLabel value) { ChangeState(value); }
    TLabel PreviousState() const { return previousState ? previousState->label : Entered().label; }

    void Update() {
        if (StatePtr running = currentState; running && running->onUpdate) running->onUpdate();
    }

    // The current label as text: the enum value's name when it has ENGINE_ENUM_NAMES, else its
    // number; "" before the first change.
    std::string ToString() const {
        if (!currentState) return {};
        const TLabel& label = currentState->label;
        if constexpr (std::is_enum_v<TLabel>) {
            if (const char* name = Engine::EnumName(label)) return name;
            return std::to_string(static_cast<long long>(label));
        } else if constexpr (std::is_arithmetic_v<TLabel>) {
            return std::to_string(label);
        } else {
            return std::string(label);
        }
    }

    // Raised after every change, in subscription order.
    Engine::Event<> OnStateChanged;

private:
    struct State {
        TLabel label;
        Action onStart;
        Action onUpdate;
        Action onStop;
    };
    const State& Entered() const {
        if (!currentState) throw std::logic_error("StateMachine: no state has been entered yet");
        return *currentState;
    }

    // Shared: a record replaced in the table stays alive while the machine or a running action
    // still holds it (the copies above are what keep it).
    using StatePtr = std::shared_ptr<const State>;
    std::unordered_map<TLabel, StatePtr> stateDictionary;
    StatePtr currentState;
    StatePtr previousState;
};

}  // namespace KilnFramework::Runtime
