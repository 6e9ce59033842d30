#pragma once
// An idle stack safe for simultaneous pushes and pops from several threads: the plain stack
// behind one mutex, held only to move one element. The count is the stack's own size, read under
// the same lock, so it never lags a push or a pop (the pool's maximum-size test in Release reads it
// while other threads work, and a count gone below zero there dropped the element). No allocation
// once the capacity suffices. Count is exact only when quiet.
// A lock rather than a shared-pointer Treiber stack: libstdc++'s atomic<shared_ptr> spins on a
// lock bit of its own anyway, and its load leaves the pointer read unordered against the next
// writer's store.
// Engine objects are checked for liveness against the object table, which is the main thread's:
// a concurrent pool of engine objects is no use off the main thread.
#include <mutex>
#include "framework/core/pools/IPoolStackProxy.h"
#include "framework/core/pools/PoolStackProxy.h"

namespace KilnFramework::Runtime {

template <class T>
class ConcurrentPoolStackProxy final : public IPoolStackProxy<T> {
public:
    int Count() const override {
        std::lock_guard lock(mutex_);
        return m_Stack.Count();
    }
    void Clear() override {
        std::lock_guard lock(mutex_);
        m_Stack.Clear();
    }
    bool Contains(T* item) const override {
        std::lock_guard lock(mutex_);
        return m_Stack.Contains(item);
    }
    void Push(T* item) override {
        std::lock_guard lock(mutex_);
        m_Stack.Push(item);
    }
    bool TryPop(T*& result) override {
        std::lock_guard lock(mutex_);
        return m_Stack.TryPop(result);
    }

private:
    mutable std::mutex mutex_;
    PoolStackProxy<T> m_Stack;
};

}  // namespace KilnFramework::Runtime
