#pragma once
// Work handed to the main thread from other threads (service continuations): queued under a
// lock, run by the runtime at the start of the next frame, in order.
#include <functional>

namespace Engine::MainThread {
void Post(std::function<void()> work);
// Runtime side: runs everything queued so far.
void RunPending();
}  // namespace Engine::MainThread
