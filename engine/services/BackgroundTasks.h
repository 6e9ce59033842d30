#pragma once
// Worker threads for the service stand-ins' asynchronous completions. Every task runs on its own
// thread; continuations may start further tasks. WaitIdle (main thread, e.g. tests and shutdown)
// joins until no task is left, so a chain of continuations can be awaited deterministically.
#include <functional>

namespace Engine::Services::BackgroundTasks {
void Run(std::function<void()> task);
void WaitIdle();
}  // namespace Engine::Services::BackgroundTasks
