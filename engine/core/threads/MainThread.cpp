/*
 * Passes callables through one mutex-guarded queue that Post fills and RunPending empties in
 * posting order.
 */
#include "engine/core/threads/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>
#include "engine/core/logging/Log.h"

namespace Engine::MainThread {

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

void RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        if (Queue().empty()) return;
        // Running the batch outside the lock lets work call Post without deadlock; what it posts
        // waits for the next RunPending.
        batch.swap(Queue());
    }
    for (auto& w : batch) {
        // An item that throws a std::exception is logged and the rest still run.
        try {
            w();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("main-thread work: ") + e.what());
        }
    }
}

}  // namespace Engine::MainThread
