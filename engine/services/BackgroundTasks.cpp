#include "engine/services/BackgroundTasks.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/logging/Log.h"

namespace Engine::Services::BackgroundTasks {

namespace {
struct State {
    std::mutex mutex;
    std::vector<std::thread> threads;
    bool closed = false;
    // Last resort for a process that never ran Shutdown: a joinable thread left here would end
    // the process. Normally the list is empty by now.
    ~State() { WaitIdle(); }
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Run(std::function<void()> task) {
    std::lock_guard lock(S().mutex);
    if (S().closed) return;
    S().threads.emplace_back([task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("service task: ") + e.what());
        }
    });
}

void WaitIdle() {
    for (;;) {
        std::vector<std::thread> batch;
        {
            std::lock_guard lock(S().mutex);
            if (S().threads.empty()) return;
            batch.swap(S().threads);
        }
        for (auto& t : batch) t.join();
    }
}

void Shutdown() {
    {
        std::lock_guard lock(S().mutex);
        S().closed = true;
    }
    WaitIdle();
}

void Reopen() {
    std::lock_guard lock(S().mutex);
    S().closed = false;
}

}  // namespace Engine::Services::BackgroundTasks
