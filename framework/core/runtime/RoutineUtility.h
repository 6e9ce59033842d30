#pragma once
// Routines on the persistent GlobalRoutine host, and shortcuts that run an action once after a
// wait. The shortcuts answer nothing and cannot be stopped by the caller; a null action is
// reported and ignored. After application quit (no host) nothing starts. Main thread.
#include <functional>
#include "engine/core/runtime/Routine.h"

namespace KilnFramework::Runtime {

class RoutineUtility final {
public:
    RoutineUtility() = delete;

    static Engine::RoutineHandle Start(Engine::Routine routine);
    static void Stop(Engine::RoutineHandle handle);

    // At the end of the current frame, after rendering.
    static void WaitForEndOfFrame(std::function<void()> action);
    // After the next physics step.
    static void WaitForPhysicsStep(std::function<void()> action);
    // After that many seconds of scaled game time.
    static void WaitForSeconds(float seconds, std::function<void()> action);
    // After that many seconds of unscaled real time.
    static void WaitForSecondsRealtime(float seconds, std::function<void()> action);
    // A duration drawn once, uniformly in [min, max], then as WaitForSeconds.
    static void WaitForSecondsWithRandomInterval(float min, float max, std::function<void()> action);

private:
    static void RunAfter(Engine::Wait wait, std::function<void()> action);
};

}  // namespace KilnFramework::Runtime
