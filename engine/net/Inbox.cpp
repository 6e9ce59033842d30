#include "engine/net/Inbox.h"

namespace Engine::Net {

void Inbox::Push(Incoming item) {
    bool wake = false;
    {
        std::lock_guard lock(m_);
        items_.push_back(std::move(item));
        wake = !drainPending_;
        drainPending_ = true;
    }
    if (wake) wake_();
}

std::vector<Incoming> Inbox::Take(std::size_t max, bool& more) {
    std::vector<Incoming> batch;
    std::lock_guard lock(m_);
    std::size_t n = std::min(max, items_.size() - head_);
    if (head_ == 0 && n == items_.size()) {
        batch.swap(items_);
    } else {
        batch.reserve(n);
        for (std::size_t i = 0; i < n; ++i) batch.push_back(std::move(items_[head_ + i]));
        head_ += n;
        // Compact once the taken part is most of the vector, so a long backlog stays linear.
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        } else if (head_ > items_.size() / 2) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }
    more = head_ < items_.size();
    drainPending_ = more;
    return batch;
}

}  // namespace Engine::Net
