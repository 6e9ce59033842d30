#pragma once
// Re-broadcasts the engine's frame, physics-step and application notifications as events, so
// plain objects (persistent data blocks) can react to them. Persistent: it comes into being at
// the first AppCallbacks::instance() and lives under "Singletons" until the application ends.
//
//   eventUpdate            every frame, with the update hooks
//   eventLateFrame         every frame, after all update hooks (the late pass)
//   OnPhysicsStep          every physics step
//   eventApplicationPause  pause flag (true: to the background)
//   eventApplicationFocus  focus flag
//   eventApplicationQuit   at quit, after the singleton's own quit hook, so instance() is already
//                          none inside a listener
//
// A listener that throws does not stop the delivery: the failure goes to the engine log and the
// next listener is called. Listeners may subscribe and unsubscribe during a delivery (it keeps
// the list it started with), from any thread. The events are raised on the main thread.
#include "engine/core/events/Event.h"
#include "framework/core/singletons/SceneSingleton.h"

namespace KilnFramework::Runtime {

class AppCallbacks final : public SceneSingleton<AppCallbacks> {
public:
    Engine::Event<> eventUpdate;
    Engine::Event<> eventLateFrame;
    Engine::Event<> eventApplicationQuit;
    Engine::Event<bool> eventApplicationPause;
    Engine::Event<bool> eventApplicationFocus;
    Engine::Event<> OnPhysicsStep;

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
};

}  // namespace KilnFramework::Runtime
