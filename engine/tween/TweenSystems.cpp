// Hooks the tween manager into the frame when the library is linked: fixed tweens in the physics
// step, normal tweens after the update hooks, late tweens after late update. Shutdown kills
// every tween so the next run starts empty.
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {
const bool s_registered = [] {
    Runtime::AddSystem(Phase::FixedUpdate, 0, [] {
        TweenManager::Update(UpdateType::Fixed, Time::fixedDeltaTime(), Time::fixedDeltaTime());
    });
    Runtime::AddSystem(Phase::Update, 0, [] {
        TweenManager::Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
    });
    Runtime::AddSystem(Phase::LateUpdate, 0, [] {
        TweenManager::Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
    });
    Runtime::AddShutdownHook([] { TweenManager::KillAll(); });
    return true;
}();
}  // namespace
}  // namespace Engine
