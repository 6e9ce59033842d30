/*
 * Runs posted work in order on a single thread that Post starts on demand. Callers and worker
 * share a queue and two flags under one mutex: wake tells the worker of work or a stop, idle tells
 * waiting callers that the queue has run dry.
 */
#include "engine/services/SerialWorker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include "engine/core/logging/Log.h"

namespace Engine::Services {

struct SerialWorker::Impl {
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (queue.empty()) return;  // stopping
            auto work = std::move(queue.front());
            queue.pop_front();
            // Set under the same lock that took the work off the queue; otherwise WaitIdle could
            // see an empty queue and return while the last item still runs.
            busy = true;
            lock.unlock();
            try {
                work();
            } catch (const std::exception& e) {
                Debug::LogException(std::string("AdNetwork notification: ") + e.what());
            }
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stop = false;
    std::thread thread;
};

SerialWorker::SerialWorker() : impl_(std::make_unique<Impl>()) {}

SerialWorker::~SerialWorker() {
    Stop();
}

void SerialWorker::Post(std::vector<std::function<void()>> batch) {
    Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    if (!s.thread.joinable()) {
        s.stop = false;
        s.thread = std::thread([&s] { s.Run(); });
    }
    for (auto& work : batch) s.queue.push_back(std::move(work));
    s.wake.notify_one();
}

void SerialWorker::WaitIdle() {
    Impl& s = *impl_;
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&s] { return s.queue.empty() && !s.busy; });
}

void SerialWorker::Stop() {
    Impl& s = *impl_;
    {
        std::unique_lock lock(s.mutex);
        if (!s.thread.joinable()) return;
        s.idle.wait(lock, [&s] { return s.queue.empty() && !s.busy; });
        s.stop = true;
        s.wake.notify_one();
    }
    // Joined with the mutex released, because the worker must retake it to leave its wait.
    // Afterwards the thread is no longer joinable, which is how Post knows to start another.
    s.thread.join();
}

}  // namespace Engine::Services
