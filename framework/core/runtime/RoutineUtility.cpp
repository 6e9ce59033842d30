/*
 * The wait shortcuts each build an Engine::Wait and go through RunAfter, which wraps it with the
 * action in a small coroutine and passes that to Start. Start runs it on the GlobalRoutine host,
 * creating the host if needed.
 */
#include "framework/core/runtime/RoutineUtility.h"

#include "engine/core/logging/Log.h"
#include "engine/core/math/Random.h"
#include "framework/core/runtime/GlobalRoutine.h"

namespace KilnFramework::Runtime {

namespace {
// Both parameters are taken by value so that the coroutine frame owns them; references would
// dangle once RunAfter has returned, long before the action runs.
Engine::Routine WaitThenInvoke(Engine::Wait wait, std::function<void()> action) {
    co_yield std::move(wait);
    action();
}
}  // namespace

Engine::RoutineHandle RoutineUtility::Start(Engine::Routine routine) {
    GlobalRoutine* host = GlobalRoutine::instance();
    // With no host the routine is dropped unstarted and the caller gets a default handle.
    return host ? host->StartRoutine(std::move(routine)) : Engine::RoutineHandle{};
}

void RoutineUtility::Stop(Engine::RoutineHandle handle) {
    // Without a host there is nothing to stop; asking instance() would make one.
    if (GlobalRoutine::hasInstance()) GlobalRoutine::instance()->StopRoutine(handle);
}

void RoutineUtility::RunAfter(Engine::Wait wait, std::function<void()> action) {
    // Calling an empty std::function throws, so it is caught here, while the caller is still on
    // the stack, and not after the wait inside the coroutine.
    if (!action) {
        Engine::Debug::LogError("RoutineUtility: a wait was started without an action; nothing will run");
        return;
    }
    Start(WaitThenInvoke(std::move(wait), std::move(action)));
}

void RoutineUtility::WaitForEndOfFrame(std::function<void()> action) {
    RunAfter(Engine::Wait::EndOfFrame(), std::move(action));
}
void RoutineUtility::WaitForPhysicsStep(std::function<void()> action) {
    RunAfter(Engine::Wait::PhysicsStep(), std::move(action));
}
void RoutineUtility::WaitForSeconds(float seconds, std::function<void()> action) {
    RunAfter(Engine::Wait::Seconds(seconds), std::move(action));
}
void RoutineUtility::WaitForSecondsRealtime(float seconds, std::function<void()> action) {
    RunAfter(Engine::Wait::SecondsRealtime(seconds), std::move(action));
}
void RoutineUtility::WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action) {
    WaitForSeconds(Engine::Random::Range(min, max), std::move(action));
}

}  // namespace KilnFramework::Runtime
