#pragma once
// A multicast event with an immutable handler chain: subscribing or unsubscribing replaces the
// chain, so an invocation walks the chain it started with (handlers may subscribe, unsubscribe
// or raise further events while it runs) and allocates nothing. A handler whose receiver is an
// engine object destroyed during the invocation is skipped (see Delegate::receiverAlive).
//
// Subscribe, Unsubscribe and Clear may be called from any thread: a small lock guards the
// current chain while it is read for an edit or replaced, never while a handler runs. Invoke
// belongs to the main thread (receivers are checked against the object table there) and takes
// no lock when nothing changed: it walks the chain it saw last, held by the main thread, and
// only after an edit has flagged a new chain does it take the lock to pick that one up. A chain
// the main thread is walking stays alive until the walk ends, also when a handler destroys the
// event itself.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>
#include "engine/core/events/CallList.h"
#include "engine/core/events/Delegate.h"

namespace Engine {

template <typename... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        // Destroyed by one of its own handlers: the walk in progress keeps its chain.
        if (const Chain* walked = seen_.get(); walked && walked->walks > 0) walked->keep = std::move(seen_);
    }

    void Subscribe(const Handler& h) {
        if (!h) return;
        Replace([&](const Chain* old) -> std::optional<ChainPtr> {
            std::vector<Handler> next;
            if (old) {
                next.reserve(old->list.delegates().size() + 1);
                next = old->list.delegates();
            }
            next.push_back(h);
            return std::make_shared<const Chain>(std::move(next));
        });
    }
    // Removes the last registration equal to the handler; nothing if there is none.
    void Unsubscribe(const Handler& h) {
        if (!h) return;
        Replace([&](const Chain* old) -> std::optional<ChainPtr> {
            const size_t size = old ? old->list.delegates().size() : 0;
            for (size_t i = size; i-- > 0;) {
                if (!(old->list.delegates()[i] == h)) continue;
                if (size == 1) return ChainPtr();
                std::vector<Handler> next(old->list.delegates());
                next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
                return std::make_shared<const Chain>(std::move(next));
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
        Walk([&](const Chain& chain) { chain.list.Walk(args...); });
    }
    void operator()(Args... args) const { Invoke(args...); }
    // Every handler is called even when an earlier one throws: failed(std::exception_ptr) hears
    // of each failure, then the next handler runs.
    template <class OnFailure>
    void InvokeEach(OnFailure&& failed, Args... args) const {
        Walk([&](const Chain& chain) { chain.list.WalkEach(failed, args...); });
    }

    bool HasListeners() const { return ListenerCount() != 0; }
    size_t ListenerCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return chain_ ? chain_->list.delegates().size() : 0;
    }
    void Clear() {
        ChainPtr old;
        std::lock_guard<std::mutex> lock(mutex_);
        old.swap(chain_);
        changed_.store(true, std::memory_order_release);
    }

private:
    struct Chain;
    using ChainPtr = std::shared_ptr<const Chain>;
    struct Chain {
        explicit Chain(std::vector<Handler> handlers) : list(std::move(handlers)) {}
        CallList<Handler> list;
        // Main thread: walks of this chain in progress, and the chain itself once the event that
        // held it is gone before they ended.
        mutable int walks = 0;
        mutable ChainPtr keep;
    };

    // Main thread. The chain seen last (seen_) is walked as it is, while no edit has flagged a
    // newer one. After an edit, the first invocation that no walk of seen_ is under takes the
    // new chain as seen_; one nested in such a walk walks its own copy of the new chain.
    template <class Step>
    void Walk(Step step) const {
        if (changed_.load(std::memory_order_acquire)) [[unlikely]] {
            ChainPtr current;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                current = chain_;
                if (!seen_ || seen_->walks == 0) {
                    seen_ = current;
                    changed_.store(false, std::memory_order_relaxed);
                }
            }
            if (seen_ != current) {
                if (current) step(*current);
                return;
            }
        }
        const Chain* chain = seen_.get();
        if (!chain) return;
        ++chain->walks;
        struct Leave {
            const Chain* chain;
            ~Leave() {
                if (--chain->walks == 0 && chain->keep) ChainPtr last = std::move(chain->keep);
            }
        } leave{chain};
        step(*chain);  // the event may be gone once this returns
    }
    // Swaps in edit(current chain); an edit answering none leaves the event as it is. The edit
    // copies the chain under the lock, so two threads editing at once cannot lose a change. The
    // replaced chain is let go once the lock is released (a walk of it keeps it alive).
    template <class Edit>
    void Replace(Edit edit) {
        ChainPtr old;
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<ChainPtr> next = edit(chain_.get());
        if (!next) return;
        old = std::exchange(chain_, std::move(*next));
        changed_.store(true, std::memory_order_release);
    }

    mutable std::mutex mutex_;
    ChainPtr chain_;  // the current chain, under the lock
    mutable std::atomic<bool> changed_{false};
    mutable ChainPtr seen_;  // main thread
};

}  // namespace Engine
