/*
 * Elements sit in a vector whose back is the top, so a push appends and a pop takes the latest
 * one. A slot whose element has since been destroyed stays in the count until a pop reaches and
 * discards it.
 */
#pragma once
// The plain idle stack: one thread, no allocation once its capacity suffices.
#include <algorithm>
#include <vector>
#include "framework/core/pools/IPoolStackProxy.h"
#include "framework/core/pools/PoolSlot.h"

namespace KilnFramework::Runtime {

template <class T>
class PoolStackProxy final : public IPoolStackProxy<T> {
public:
    PoolStackProxy() = default;
    // A negative capacity is raised to 0: cast directly, -1 would become the largest size_t and
    // reserve would throw.
    explicit PoolStackProxy(int capacity) { m_Stack.reserve(static_cast<size_t>(std::max(capacity, 0))); }

    int Count() const override { return static_cast<int>(m_Stack.size()); }
    void Clear() override { m_Stack.clear(); }
    bool Contains(T* item) const override {
        // Null is refused first, since it would otherwise match the slot of a destroyed element.
        return item && std::any_of(m_Stack.begin(), m_Stack.end(), [item](const Slot& s) { return s.get() == item; });
    }
    void Push(T* item) override { m_Stack.emplace_back(item); }
    bool TryPop(T*& result) override {
        while (!m_Stack.empty()) {
            result = m_Stack.back().get();
            m_Stack.pop_back();
            if (result) return true;
        }
        result = nullptr;
        return false;
    }

private:
    using Slot = PoolSlot<T>;
    std::vector<Slot> m_Stack;
};

}  // namespace KilnFramework::Runtime
