#pragma once
// A state that is itself an object: StateMachine::AddState(label, object) calls Init() at once
// and then drives OnStart, OnUpdate and OnStop as the state's actions.
namespace KilnFramework::Runtime {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Init() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnStop() = 0;
};

}  // namespace KilnFramework::Runtime
