#pragma once
// A multicast event with an immutable handler chain: subscribing or unsubscribing replaces the
// chain, so an invocation walks the chain it started with (handlers may subscribe, unsubscribe
// or raise further events while it runs) and allocates nothing. A handler whose receiver is an
// engine object destroyed during the invocation is skipped (see Delegate::receiverAlive).
//
// Subscribe, Unsubscribe and Clear may be called from any thread: a small lock guards the
// pointer to the current chain, held only to read it or swap in the edited copy, never while a
// handler runs. Invoke belongs to the main thread (receivers are checked against the object table
// there); it takes a snapshot of the chain under the lock and walks it unlocked.
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>
#include "engine/core/events/Delegate.h"

namespace Engine {

template <typename... Args>
class Event {
public:
    using Handler = Delegate<Args...>;
    using Chain = std::vector<Handler>;
    using ChainPtr = std::shared_ptr<const Chain>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Subscribe(const Handler& h) {
        if (!h) return;
        Replace([&](const Chain* old) -> std::optional<ChainPtr> {
            auto next = std::make_shared<Chain>(old ? *old : Chain{});
            next->push_back(h);
            return next;
        });
    }
    // Removes the last registration equal to the handler; nothing if there is none.
    void Unsubscribe(const Handler& h) {
        if (!h) return;
        Replace([&](const Chain* old) -> std::optional<ChainPtr> {
            for (size_t i = old ? old->size() : 0; i-- > 0;) {
                if (!((*old)[i] == h)) continue;
                if (old->size() == 1) return ChainPtr();
                auto next = std::make_shared<Chain>(*old);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return next;
            }
            return std::nullopt;
        });
    }
    Event& operator+=(const Handler& h) {
        Subscribe(h);
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Unsubscribe(h);
        return *this;
    }

    // A throwing handler ends the invocation; the exception passes to the caller.
    void Invoke(Args... args) const {
        ChainPtr chain = Snapshot();
        if (!chain) return;
        for (const Handler& h : *chain)
            if (h.receiverAlive()) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    // Every handler is called even when an earlier one throws: failed(std::exception_ptr) hears
    // of each failure, then the next handler runs.
    template <class OnFailure>
    void InvokeEach(OnFailure&& failed, Args... args) const {
        ChainPtr chain = Snapshot();
        if (!chain) return;
        for (const Handler& h : *chain) {
            if (!h.receiverAlive()) continue;
            try {
                h(args...);
            } catch (...) {
                failed(std::current_exception());
            }
        }
    }

    bool HasListeners() const { return ListenerCount() != 0; }
    size_t ListenerCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return chain_ ? chain_->size() : 0;
    }
    void Clear() {
        ChainPtr old;
        std::lock_guard<std::mutex> lock(mutex_);
        old.swap(chain_);
    }

private:
    ChainPtr Snapshot() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return chain_;
    }
    // Swaps in edit(current chain); an edit answering none leaves the event as it is. The edit
    // copies the chain under the lock, so two threads editing at once cannot lose a change. The
    // replaced chain is let go once the lock is released (a post walking it keeps it alive).
    template <class Edit>
    void Replace(Edit edit) {
        ChainPtr old;
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<ChainPtr> next = edit(chain_.get());
        if (!next) return;
        old = std::exchange(chain_, std::move(*next));
    }

    mutable std::mutex mutex_;
    ChainPtr chain_;
};

}  // namespace Engine
