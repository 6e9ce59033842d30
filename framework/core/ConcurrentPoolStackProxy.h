#pragma once
// An idle stack safe for simultaneous pushes and pops from several threads: a Treiber stack whose
// nodes are shared pointers swapped by compare-and-swap, so a popped node is never freed while
// another thread still reads it. Push allocates one node. Count is exact only when quiet.
// Engine objects are checked for liveness against the object table, which is the main thread's:
// a concurrent pool of engine objects is no use off the main thread.
#include <atomic>
#include <memory>
#include "framework/core/IPoolStackProxy.h"
#include "framework/core/PoolSlot.h"

namespace KilnFramework::Runtime {

template <class T>
class ConcurrentPoolStackProxy final : public IPoolStackProxy<T> {
public:
    ~ConcurrentPoolStackProxy() override { Clear(); }

    int Count() const override { return count_.load(); }
    void Clear() override {
        // Unlinked node by node: a long chain must not be freed by recursion.
        std::shared_ptr<Node> node = m_Stack.exchange(nullptr);
        while (node) {
            count_.fetch_sub(1);
            node = std::move(node->next);
        }
    }
    bool Contains(T* item) const override {
        for (std::shared_ptr<Node> n = m_Stack.load(); n && item; n = n->next)
            if (n->item.get() == item) return true;
        return false;
    }
    void Push(T* item) override {
        auto node = std::make_shared<Node>();
        node->item = PoolSlot<T>(item);
        node->next = m_Stack.load();
        while (!m_Stack.compare_exchange_weak(node->next, node)) {
        }
        count_.fetch_add(1);
    }
    bool TryPop(T*& result) override {
        for (;;) {
            std::shared_ptr<Node> top = m_Stack.load();
            while (top && !m_Stack.compare_exchange_weak(top, top->next)) {
            }
            if (!top) return false;
            count_.fetch_sub(1);
            result = top->item.get();
            if (result) return true;
        }
    }

private:
    struct Node {
        PoolSlot<T> item;
        std::shared_ptr<Node> next;
    };
    std::atomic<std::shared_ptr<Node>> m_Stack;
    std::atomic<int> count_{0};
};

}  // namespace KilnFramework::Runtime
