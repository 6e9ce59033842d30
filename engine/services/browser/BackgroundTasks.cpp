// The browser's form of the service tasks: the page has no threads (no SharedArrayBuffer is
// needed, so any static host serves the game), so each task runs from a zero-delay browser
// callback after the current task, in the order started. Its completion posts to the main
// thread as on the desktop, and runs in the next frame. WaitIdle runs every queued task at once,
// continuations included.
#include "engine/services/BackgroundTasks.h"

#include <emscripten.h>
#include <deque>
#include <exception>
#include <string>
#include "engine/core/logging/Log.h"

namespace Engine::Services::BackgroundTasks {

namespace {
struct State {
    std::deque<std::function<void()>> queue;
    bool closed = false;
    bool scheduled = false;
};
// Never destroyed: a browser callback may still be pending when static destructors run.
State& S() {
    static State& s = *new State;
    return s;
}

void RunOne() {
    State& s = S();
    auto task = std::move(s.queue.front());
    s.queue.pop_front();
    try {
        task();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("service task: ") + e.what());
    }
}

void FromBrowser(void*) {
    State& s = S();
    s.scheduled = false;
    // One task per callback, like a thread of its own that the browser schedules.
    if (!s.queue.empty()) RunOne();
    if (!s.queue.empty() && !s.scheduled) {
        s.scheduled = true;
        emscripten_async_call(&FromBrowser, nullptr, 0);
    }
}
}  // namespace

void Run(std::function<void()> task) {
    State& s = S();
    if (s.closed) return;
    s.queue.push_back(std::move(task));
    if (!s.scheduled) {
        s.scheduled = true;
        emscripten_async_call(&FromBrowser, nullptr, 0);
    }
}

void WaitIdle() {
    while (!S().queue.empty()) RunOne();
}

// Tasks already started run to their end, as a joined thread would; what they start is dropped.
void Shutdown() {
    S().closed = true;
    WaitIdle();
}

void Reopen() {
    S().closed = false;
}

}  // namespace Engine::Services::BackgroundTasks
