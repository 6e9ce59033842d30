#pragma once
// An immutable, shared list of handlers that always begins with a no-op handler of its own.
// With() and Without() build new chains; nothing ever edits a chain in place, so whoever holds a
// chain (a post in progress) keeps walking exactly the handlers it started with, whatever the
// handlers subscribe or unsubscribe meanwhile. The one exception: a handler whose receiver is an
// engine object destroyed during the walk (at once, or with a scene loaded synchronously) is
// skipped, since its receiver is gone; the check costs a post one compare per handler until an
// object is released (see Engine::CallList).
//
// The chain of the no-op handler alone is kept as no chain at all: making one allocates nothing
// and can be done at compile time, so the static channels need no guard on first use. Holding
// and invoking a chain allocates nothing. The share count is not atomic: chains belong to the
// main thread, like every bus.
#include <cstddef>
#include <utility>
#include <vector>
#include "engine/core/events/CallList.h"
#include "engine/core/events/Delegate.h"

namespace KilnFramework::Runtime {

template <class Handler>
class HandlerChain {
public:
    // A chain holding only the no-op handler.
    constexpr HandlerChain() = default;
    HandlerChain(const HandlerChain& o) : node_(o.node_) {
        if (node_) ++node_->refs;
    }
    HandlerChain& operator=(HandlerChain o) noexcept {
        std::swap(node_, o.node_);
        return *this;
    }
    ~HandlerChain() { Release(node_); }

    // The handlers in subscription order, the no-op handler first.
    const std::vector<Handler>& handlers() const { return node_ ? node_->list.delegates() : NoOpOnly(); }
    size_t size() const { return handlers().size(); }

    HandlerChain With(const Handler& h) const {
        if (!h) return *this;
        std::vector<Handler> next;
        next.reserve(size() + 1);
        next = handlers();
        next.push_back(h);
        return HandlerChain(std::move(next));
    }

    // Without the LAST handler equal to h; the same chain when there is none.
    HandlerChain Without(const Handler& h) const {
        if (!h) return *this;
        const auto& list = handlers();
        for (size_t i = list.size(); i-- > 1;) {
            if (list[i] == h) {
                if (list.size() == 2) return HandlerChain();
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
        Node* node = node_;
        if (!node) return;
        // A handler may replace the chain this one came from: the walk keeps its node.
        ++node->refs;
        struct Hold {
            Node* node;
            ~Hold() { Release(node); }
        } hold{node};
        node->list.Walk(args...);
    }

private:
    struct Node {
        explicit Node(std::vector<Handler> handlers) : list(std::move(handlers), 1) {}
        size_t refs = 1;
        Engine::CallList<Handler> list;
    };
    explicit HandlerChain(std::vector<Handler> handlers) : node_(new Node(std::move(handlers))) {}

    static void Release(Node* node) {
        if (node && --node->refs == 0) delete node;
    }

    template <class... A>
    static void NoOp(A...) {}
    static const std::vector<Handler>& NoOpOnly() {
        static const std::vector<Handler> noOp{MakeNoOp(static_cast<Handler*>(nullptr))};
        return noOp;
    }
    template <class... A>
    static Handler MakeNoOp(Engine::Delegate<A...>*) {
        return Handler::Function(&NoOp<A...>);
    }

    Node* node_ = nullptr;
};

// Storage for a chain that lives until the process ends and is never destroyed: the static
// channels, which handlers of objects destroyed during exit may still leave.
template <class T>
union ProcessLifetime {
    constexpr ProcessLifetime() : value() {}
    constexpr ~ProcessLifetime() {}
    T value;
};

}  // namespace KilnFramework::Runtime
