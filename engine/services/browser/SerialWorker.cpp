// The browser's form of the serial worker: no threads, so the queue runs from a zero-delay
// browser callback after the current task, or at once when WaitIdle or Stop is called.
#include "engine/services/SerialWorker.h"

#include <emscripten.h>
#include <deque>
#include <exception>
#include <string>
#include "engine/core/logging/Log.h"

namespace Engine::Services {

struct SerialWorker::Impl {
    // Runs until the queue is empty, including work posted meanwhile; a nested call (work that
    // waits) returns at once, as the outer loop finishes the queue.
    void Drain() {
        if (running) return;
        running = true;
        while (!queue.empty()) {
            auto work = std::move(queue.front());
            queue.pop_front();
            try {
                work();
            } catch (const std::exception& e) {
                Debug::LogException(std::string("AdNetwork notification: ") + e.what());
            }
        }
        running = false;
    }
    static void FromBrowser(void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->scheduled = false;
        impl->Drain();
    }

    std::deque<std::function<void()>> queue;
    bool running = false;
    bool scheduled = false;
};

SerialWorker::SerialWorker() : impl_(std::make_unique<Impl>()) {}

// The callback may still be pending: it must not find a freed queue, so a scheduled worker's
// state is left behind. Workers live as long as the process.
SerialWorker::~SerialWorker() {
    Stop();
    if (impl_->scheduled) (void)impl_.release();
}

void SerialWorker::Post(std::vector<std::function<void()>> batch) {
    Impl& s = *impl_;
    for (auto& work : batch) s.queue.push_back(std::move(work));
    if (!s.scheduled && !s.queue.empty()) {
        s.scheduled = true;
        emscripten_async_call(&Impl::FromBrowser, &s, 0);
    }
}

void SerialWorker::WaitIdle() {
    impl_->Drain();
}

void SerialWorker::Stop() {
    impl_->Drain();
}

}  // namespace Engine::Services
