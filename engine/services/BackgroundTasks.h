#pragma once
// Worker threads for the service stand-ins' asynchronous completions. Every task runs on its own
// thread; continuations may start further tasks. WaitIdle (main thread, e.g. tests) joins until no
// task is left, so a chain of continuations can be awaited deterministically.
//
// Shutdown ends the asynchronous work for good: from then on Run drops its task (a chain still
// running stops at its next step, its completion never called), and every worker still running
// is joined before Shutdown returns. The application runs it after the engine's shutdown and
// before static teardown, because a worker joined by a static destructor may meet service
// objects that are already gone. Idempotent; Reopen (tests) accepts tasks again.
#include <functional>

namespace Engine::Services::BackgroundTasks {
void Run(std::function<void()> task);
void WaitIdle();
void Shutdown();
void Reopen();
}  // namespace Engine::Services::BackgroundTasks
