/*
 * Keeps idle items in a vector whose end is the top of the stack, so the item pushed last is
 * popped first. It holds bare pointers: Clear forgets the items without destroying them.
 */
#pragma once
// The plain idle stack: one thread, no allocation once its capacity suffices.
#include <algorithm>
#include <vector>
#include "framework/core/IPoolStackProxy.h"

namespace KilnFramework::Runtime {

template <class T>
class PoolStackProxy final : public IPoolStackProxy<T> {
public:
    PoolStackProxy() = default;
    // A negative capacity counts as 0; cast directly to size_t it would ask for an enormous
    // reservation.
    explicit PoolStackProxy(int capacity) { m_Stack.reserve(static_cast<size_t>(std::max(capacity, 0))); }

    int Count() const override { return static_cast<int>(m_Stack.size()); }
    void Clear() override { m_Stack.clear(); }
    bool Contains(T* item) const override {
        return std::find(m_Stack.begin(), m_Stack.end(), item) != m_Stack.end();
    }
    void Push(T* item) override { m_Stack.push_back(item); }
    bool TryPop(T*& result) override {
        if (m_Stack.empty()) {
            result = nullptr;
            return false;
        }
        result = m_Stack.back();
        m_Stack.pop_back();
        return true;
    }

private:
    std::vector<T*> m_Stack;
};

}  // namespace KilnFramework::Runtime
