#pragma once
// Runs batches of work one after another, in the order posted, away from the caller: the advert
// network's notifications, which a phone's advert SDK delivers on a thread of its own. On the
// desktop the work runs on one worker thread, started with the first post; in the browser, which
// has no threads, it runs from a browser callback after the current task, or earlier when
// WaitIdle or Stop asks for it. Either way WaitIdle returns once everything posted so far has run,
// so a caller that waits at a fixed point of the frame sees the same order on both.
//
// Post, WaitIdle and Stop belong to one thread (the main thread); the work must not call them.
// Stop runs what is queued, then ends the worker; a later Post starts it again. Exceptions that
// escape the work are logged and dropped.
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Services {

class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(std::vector<std::function<void()>> batch);
    void WaitIdle();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Services
