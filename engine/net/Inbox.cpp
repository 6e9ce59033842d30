/*
 * Keeps a locked, ordered backlog in which events are counted and weighed, while other items add
 * nothing to either total. Both push paths go through Append, which asks for a wake when no drain
 * is pending. Take removes a bounded batch, gives its event weight back, and leaves the drain
 * marked as pending while items remain, so the caller must then go on draining by itself.
 */
#include "engine/net/Inbox.h"

namespace Engine::Net {

namespace {
// Roughly what one JSON value costs in memory beyond its text.
constexpr std::size_t kValueWeight = 64;

std::size_t CountValues(const Json& j) {
    std::size_t n = 1;
    if (j.is_structured())
        for (const auto& element : j) n += CountValues(element);
    return n;
}
}  // namespace

// Nested values count too: a 20-byte message with arguments 1 and [2,3] holds 4 values, so it
// weighs 20 + 4 * 64 = 276.
std::size_t EventWeight(std::size_t messageBytes, const JsonList& args) {
    std::size_t values = 0;
    for (const Json& a : args) values += CountValues(a);
    return messageBytes + values * kValueWeight;
}

void Inbox::Append(Incoming&& item, bool& wake) {
    if (item.kind == Incoming::Kind::Event) {
        ++events_;
        weight_ += item.weight;
    }
    items_.push_back(std::move(item));
    wake = !drainPending_;
    drainPending_ = true;
}

void Inbox::Push(Incoming item) {
    bool wake = false;
    {
        std::lock_guard lock(m_);
        Append(std::move(item), wake);
    }
    // Called after the lock is released, since a wake that came back into the inbox would deadlock
    // on m_.
    if (wake) wake_();
}

bool Inbox::FullLocked(std::size_t weight) const {
    return events_ >= limits_.maxEvents || weight_ + weight > limits_.maxBytes;
}

bool Inbox::Full(std::size_t weight) const {
    std::lock_guard lock(m_);
    return FullLocked(weight);
}

bool Inbox::PushEvent(Incoming& item) {
    bool wake = false;
    {
        std::lock_guard lock(m_);
        // An event heavier than the whole bound still goes when nothing else waits.
        if (FullLocked(item.weight) && events_ > 0) return false;
        Append(std::move(item), wake);
    }
    if (wake) wake_();
    return true;
}

std::vector<Incoming> Inbox::Take(std::size_t maxItems, std::size_t maxWeight, bool& more) {
    std::vector<Incoming> batch;
    std::lock_guard lock(m_);
    std::size_t taken = 0, weight = 0;
    while (head_ + taken < items_.size() && taken < maxItems) {
        const Incoming& next = items_[head_ + taken];
        // The first item goes whatever it weighs, or a heavy event would block the queue for good.
        // With maxWeight 100, events of 60 and 50 go in two batches.
        if (taken > 0 && next.kind == Incoming::Kind::Event && weight + next.weight > maxWeight) break;
        weight += next.kind == Incoming::Kind::Event ? next.weight : 0;
        ++taken;
    }
    if (head_ == 0 && taken == items_.size()) {
        batch.swap(items_);
    } else {
        batch.reserve(taken);
        for (std::size_t i = 0; i < taken; ++i) batch.push_back(std::move(items_[head_ + i]));
        head_ += taken;
        // Compact once the taken part is most of the vector, so a long backlog stays linear.
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        } else if (head_ > items_.size() / 2) {
            // With 1000 items taken 100 at a time, this runs when head_ reaches 600: 400 items
            // shift, fewer than were taken.
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }
    for (const Incoming& item : batch)
        if (item.kind == Incoming::Kind::Event) {
            --events_;
            weight_ -= item.weight;
        }
    more = head_ < items_.size();
    drainPending_ = more;
    return batch;
}

}  // namespace Engine::Net
