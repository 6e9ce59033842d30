#pragma once
// An immutable, shared list of handlers that always begins with a no-op handler of its own.
// With() and Without() build new chains; nothing ever edits a chain in place, so whoever holds a
// chain (a post in progress) keeps walking exactly the handlers it started with, whatever the
// handlers subscribe or unsubscribe meanwhile. The one exception: a handler whose receiver is an
// engine object destroyed during the walk (at once, or with a scene loaded synchronously) is
// skipped, since its receiver is gone.
//
// Holding and invoking a chain allocates nothing. The share count is not atomic: chains belong
// to the main thread, like every bus.
#include <cstddef>
#include <utility>
#include <vector>
#include "engine/core/events/Delegate.h"

namespace KilnFramework::Runtime {

template <class Handler>
class HandlerChain {
public:
    // A chain holding only the no-op handler.
    HandlerChain() : node_(new Node{1, {NoOpHandler()}}) {}
    HandlerChain(const HandlerChain& o) : node_(o.node_) { ++node_->refs; }
    HandlerChain& operator=(HandlerChain o) noexcept {
        std::swap(node_, o.node_);
        return *this;
    }
    ~HandlerChain() {
        if (--node_->refs == 0) delete node_;
    }

    // The handlers in subscription order, the no-op handler first.
    const std::vector<Handler>& handlers() const { return node_->handlers; }
    size_t size() const { return node_->handlers.size(); }

    HandlerChain With(const Handler& h) const {
        if (!h) return *this;
        std::vector<Handler> next;
        next.reserve(size() + 1);
        next = node_->handlers;
        next.push_back(h);
        return HandlerChain(std::move(next));
    }

    // Without the LAST handler equal to h; the same chain when there is none.
    HandlerChain Without(const Handler& h) const {
        if (!h) return *this;
        const auto& list = node_->handlers;
        for (size_t i = list.size(); i-- > 1;) {
            if (list[i] == h) {
                std::vector<Handler> next(list);
                next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
                return HandlerChain(std::move(next));
            }
        }
        return *this;
    }

    // Calls every handler in order, but for those whose receiver has been destroyed. The no-op
    // handler at the front does nothing, so it is not called. A throwing handler ends the walk;
    // the exception passes to the caller.
    template <class... A>
    void Invoke(A&&... args) const {
        const HandlerChain hold(*this);  // a handler may replace the chain this one came from
        const auto& list = hold.node_->handlers;
        const size_t n = list.size();
        for (size_t i = 1; i < n; ++i)
            if (list[i].receiverAlive()) list[i](args...);
    }

private:
    struct Node {
        size_t refs;
        std::vector<Handler> handlers;
    };
    explicit HandlerChain(std::vector<Handler> handlers) : node_(new Node{1, std::move(handlers)}) {}

    template <class... A>
    static void NoOp(A...) {}
    static Handler NoOpHandler() {
        static const Handler noOp = MakeNoOp(static_cast<Handler*>(nullptr));
        return noOp;
    }
    template <class... A>
    static Handler MakeNoOp(Engine::Delegate<A...>*) {
        return Handler::Function(&NoOp<A...>);
    }

    Node* node_;
};

}  // namespace KilnFramework::Runtime
