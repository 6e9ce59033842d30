/*
 * Moves frames to the link in batches: a Push while the link is up asks for one wake, and later
 * ones stay quiet until Collect finds nothing left in the link or LinkLost resets the state.
 * SetLinkUp wakes nobody, so frames that waited go out at the next Collect.
 */
#include "engine/net/EmitQueue.h"

namespace Engine::Net {

namespace {
bool IsEventFrame(const std::string& frame) {
    return frame.size() > 1 && frame[0] == '4' && frame[1] == '2';
}
}  // namespace

EmitQueue::PushResult EmitQueue::Push(std::string frame) {
    PushResult r;
    std::lock_guard lock(m_);
    if (!linkUp_ && frames_.size() >= maxWaiting_ && !frames_.empty()) {
        frames_.pop_front();
        r.dropped = true;
    }
    frames_.push_back(std::move(frame));
    r.wake = linkUp_ && !collecting_;
    if (r.wake) collecting_ = true;
    return r;
}

void EmitQueue::SetLinkUp(bool up) {
    std::lock_guard lock(m_);
    linkUp_ = up;
}

std::deque<std::string> EmitQueue::Collect(std::size_t inLink) {
    std::deque<std::string> batch;
    std::lock_guard lock(m_);
    if (linkUp_) batch.swap(frames_);
    inLink_ = inLink + batch.size();
    collecting_ = inLink_ > 0;
    if (!collecting_ && frames_.empty()) sent_.notify_all();
    return batch;
}

void EmitQueue::LinkLost(std::deque<std::string> unsent) {
    std::lock_guard lock(m_);
    // Walking backwards while pushing to the front keeps the order: unsent A, B ahead of waiting C
    // gives A, B, C. Frames such as "40" or "3" are skipped, because they concern the lost link
    // alone.
    for (auto it = unsent.rbegin(); it != unsent.rend(); ++it)
        if (IsEventFrame(*it)) frames_.push_front(std::move(*it));
    linkUp_ = collecting_ = false;
    inLink_ = 0;
    sent_.notify_all();
}

std::size_t EmitQueue::Pending() const {
    std::lock_guard lock(m_);
    return frames_.size() + inLink_;
}

bool EmitQueue::WaitSent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_);
    return sent_.wait_for(lock, timeout, [&] { return frames_.empty() && inLink_ == 0; });
}

}  // namespace Engine::Net
