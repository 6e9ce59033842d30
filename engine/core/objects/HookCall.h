#pragma once
// Calls one of a component's hooks (Awake, OnEnable, a collision callback...) so that a hook that
// throws is logged, naming the hook and the object, and whatever delivers the hooks goes on, as on
// the platform. Main thread only.
#include <exception>
#include <string>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Component.h"

namespace Engine {

template <class Fn>
void CallHook(Component* c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(hook) + " of '" + c->name() + "': " + e.what());
    }
}

}  // namespace Engine
