#pragma once
// The emits on their way out: encoded event frames that the main thread queues and the protocol
// hands to the link while it is up. While the link is down they wait, at most `maxWaiting` of
// them (past that the oldest are dropped); frames a lost link did not write go first again.
// Push runs on the main thread, the rest on the protocol thread (WaitSent and Pending on any);
// they meet under a lock.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace Engine::Net {

class EmitQueue {
public:
    explicit EmitQueue(std::size_t maxWaiting) : maxWaiting_(maxWaiting) {}

    struct PushResult {
        bool wake = false;     // the protocol must be told (nothing will collect the frame otherwise)
        bool dropped = false;  // the oldest waiting frame made room
    };
    PushResult Push(std::string frame);

    // Protocol side.
    void SetLinkUp(bool up);
    // The frames to hand to the link now (none while it is down); `inLink` is what the link
    // still holds unwritten. Until the link reports it has written all, the protocol comes back
    // for later frames by itself.
    std::deque<std::string> Collect(std::size_t inLink);
    // The link went down: its unwritten event frames wait again, ahead of later emits.
    void LinkLost(std::deque<std::string> unsent);

    std::size_t Pending() const;
    // Until nothing waits or is unwritten in the link, at most `timeout`.
    bool WaitSent(std::chrono::milliseconds timeout);
    std::size_t maxWaiting() const { return maxWaiting_; }

private:
    const std::size_t maxWaiting_;
    mutable std::mutex m_;
    std::condition_variable sent_;
    std::deque<std::string> frames_;
    std::size_t inLink_ = 0;
    bool linkUp_ = false;
    bool collecting_ = false;  // the protocol will collect by itself: no wake needed
};

}  // namespace Engine::Net
