#include "framework/core/runtime/AppCallbacks.h"

#include <exception>
#include <string>

namespace KilnFramework::Runtime {

namespace {
// Each listener is called even when one before it fails (a data block whose save fails must not
// keep the other blocks from saving); every failure goes to the log.
template <class... A>
void Raise(const Engine::Event<A...>& event, const char* name, A... args) {
    event.InvokeEach(
        [name](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Engine::Debug::LogException(std::string("AppCallbacks.") + name + ": " + e.what());
            } catch (...) {
                Engine::Debug::LogException(std::string("AppCallbacks.") + name + ": unknown exception");
            }
        },
        args...);
}
}  // namespace

void AppCallbacks::Update() {
    Raise(eventUpdate, "eventUpdate");
}
void AppCallbacks::LateUpdate() {
    Raise(eventLateFrame, "eventLateFrame");
}
void AppCallbacks::FixedUpdate() {
    Raise(OnPhysicsStep, "OnPhysicsStep");
}
void AppCallbacks::OnApplicationPause(bool pauseStatus) {
    Raise(eventApplicationPause, "eventApplicationPause", pauseStatus);
}
void AppCallbacks::OnApplicationFocus(bool hasFocus) {
    Raise(eventApplicationFocus, "eventApplicationFocus", hasFocus);
}
void AppCallbacks::OnApplicationQuit() {
    SceneSingleton<AppCallbacks>::OnApplicationQuit();
    Raise(eventApplicationQuit, "eventApplicationQuit");
}

}  // namespace KilnFramework::Runtime

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AppCallbacks, "KilnFramework.Runtime.AppCallbacks")
