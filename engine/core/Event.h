#pragma once
// A multicast event with an immutable handler chain: subscribing or unsubscribing replaces the
// chain, so an invocation walks the chain it started with (handlers may subscribe, unsubscribe
// or raise further events while it runs) and allocates nothing. Main thread.
#include <memory>
#include <vector>
#include "engine/core/Delegate.h"

namespace Engine {

template <typename... Args>
class Event {
public:
    using Handler = Delegate<Args...>;
    using Chain = std::vector<Handler>;

    void Subscribe(const Handler& h) {
        if (!h) return;
        auto next = std::make_shared<Chain>(chain_ ? *chain_ : Chain{});
        next->push_back(h);
        chain_ = std::move(next);
    }
    // Removes the last registration equal to the handler; nothing if there is none.
    void Unsubscribe(const Handler& h) {
        if (!h || !chain_) return;
        for (size_t i = chain_->size(); i-- > 0;) {
            if ((*chain_)[i] == h) {
                auto next = std::make_shared<Chain>(*chain_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                chain_ = next->empty() ? nullptr : std::shared_ptr<const Chain>(std::move(next));
                return;
            }
        }
    }
    Event& operator+=(const Handler& h) { Subscribe(h); return *this; }
    Event& operator-=(const Handler& h) { Unsubscribe(h); return *this; }

    void Invoke(Args... args) const {
        std::shared_ptr<const Chain> chain = chain_;
        if (!chain) return;
        for (const Handler& h : *chain) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasListeners() const { return chain_ && !chain_->empty(); }
    size_t ListenerCount() const { return chain_ ? chain_->size() : 0; }
    void Clear() { chain_.reset(); }

private:
    std::shared_ptr<const Chain> chain_;
};

}  // namespace Engine
