#pragma once
// A pool of reusable elements: Get hands out an idle element (or makes one), Release gives it
// back. Elements are pointers; the pool never destroys one (whoever made them owns them: the
// scene for scene objects, the ready-made pools for what they allocate).
//
// Construction raises InvalidPoolArgument ("Limit must be greater than 0" for maxSize 0,
// "Concurrent pool variant can't have custom default capacity." for a concurrent pool with a
// capacity) or MissingPoolArgument ("actionCreate"). Failures of the factory, the actions or a
// TryGet predicate pass to the caller. Releasing an element twice is not detected. The plain
// variant is for the main thread; the concurrent variant makes its idle stack and its count
// thread-safe (the counts are exact only when no other thread is using the pool), while the
// actions run unlocked on the calling thread. An idle engine object destroyed by its scene is
// never handed out (see PoolSlot.h).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "framework/core/pools/ConcurrentPoolStackProxy.h"
#include "framework/core/pools/PoolArgumentErrors.h"
#include "framework/core/pools/PoolStackProxy.h"

namespace KilnFramework::Runtime {

template <class T>
class ListPool;

template <class T>
class ObjectPool {
public:
    static constexpr int k_UnsetCapacityValue = -1;
    static constexpr uint32_t k_DefaultMaxSize = 10000;

    // Hands its element back to the pool when disposed or destroyed (once): a lease dropped at
    // once gives its element back at once.
    class [[nodiscard]] PooledObject {
    public:
        PooledObject() = default;
        PooledObject(T* value, ObjectPool* pool) : m_ToReturn(value), m_Pool(pool) {}
        PooledObject(PooledObject&& o) noexcept : m_ToReturn(o.m_ToReturn), m_Pool(o.m_Pool) {
            o.m_Pool = nullptr;
        }
        PooledObject& operator=(PooledObject&& o) noexcept {
            if (this != &o) {
                Dispose();
                m_ToReturn = o.m_ToReturn;
                m_Pool = o.m_Pool;
                o.m_Pool = nullptr;
            }
            return *this;
        }
        ~PooledObject() { Dispose(); }

        void Dispose() {
            if (ObjectPool* pool = std::exchange(m_Pool, nullptr)) pool->Release(m_ToReturn);
        }
        bool operator==(const PooledObject& o) const {
            return m_ToReturn == o.m_ToReturn && m_Pool == o.m_Pool;
        }
        size_t GetHashCode() const {
            size_t poolHash = m_Pool ? std::hash<const ObjectPool*>()(m_Pool) : 0;
            return (std::hash<T*>()(m_ToReturn) * 397) ^ poolHash;
        }

    private:
        T* m_ToReturn = nullptr;
        ObjectPool* m_Pool = nullptr;
    };

    ObjectPool(std::function<T*()> actionCreate, std::function<void(T*)> actionOnGet = nullptr,
               std::function<void(T*)> actionOnRelease = nullptr, bool concurrent = false,
               bool collectionCheck = true, int defaultCapacity = k_UnsetCapacityValue,
               uint32_t maxSize = k_DefaultMaxSize) {
        if (maxSize == 0) throw InvalidPoolArgument("Limit must be greater than 0", "maxSize");
        if (concurrent && defaultCapacity != k_UnsetCapacityValue)
            throw InvalidPoolArgument("Concurrent pool variant can't have custom default capacity.",
                                      "defaultCapacity");
        if (concurrent)
            m_PoolStack = std::make_unique<ConcurrentPoolStackProxy<T>>();
        else if (defaultCapacity == k_UnsetCapacityValue)
            m_PoolStack = std::make_unique<PoolStackProxy<T>>();
        else
            m_PoolStack = std::make_unique<PoolStackProxy<T>>(defaultCapacity);
        if (!actionCreate) throw MissingPoolArgument("actionCreate");
        m_ActionCreate = std::move(actionCreate);
        m_MaxSize = maxSize;
        m_ActionOnGet = std::move(actionOnGet);
        m_ActionOnRelease = std::move(actionOnRelease);
        m_CollectionCheck = collectionCheck;
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    int CountAll() const { return m_CountAll.load(std::memory_order_relaxed); }
    int CountInactive() const { return m_PoolStack->Count(); }
    int CountActive() const { return m_CountAll - CountInactive(); }

    T* Get() {
        T* element = nullptr;
        if (!m_PoolStack->TryPop(element)) {
            element = m_ActionCreate();
            m_CountAll.fetch_add(1, std::memory_order_relaxed);
        }
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    [[nodiscard]] PooledObject Get(T*& element) {
        element = Get();
        return PooledObject(element, this);
    }

    // The first idle element, from the top, that `pred` accepts; the rejected ones go back in the
    // order they were popped. Never makes an element.
    template <class Pred>
    bool TryGet(Pred&& pred, T*& result) {
        result = nullptr;
        std::vector<T*>* rejected = ListPool<T*>::Get();
        T* candidate = nullptr;
        while (m_PoolStack->TryPop(candidate)) {
            if (pred(candidate)) {
                result = candidate;
                break;
            }
            rejected->push_back(candidate);
        }
        for (T* e : *rejected) m_PoolStack->Push(e);
        ListPool<T*>::Release(rejected);
        if (!result) return false;
        if (m_ActionOnGet) m_ActionOnGet(result);
        return true;
    }

    void Release(T* element) {
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        if (static_cast<uint32_t>(CountInactive()) < m_MaxSize) m_PoolStack->Push(element);
    }

    void PreWarm(int count) {
        for (int i = 0; i < count; ++i) {
            T* element = m_ActionCreate();
            m_CountAll.fetch_add(1, std::memory_order_relaxed);
            Release(element);
        }
    }

    // Forgets the idle elements (without notifying them) and restarts the count.
    void Clear() {
        m_PoolStack->Clear();
        m_CountAll.store(0, std::memory_order_relaxed);
    }

    bool collectionCheck() const { return m_CollectionCheck; }

private:
    std::function<T*()> m_ActionCreate;
    std::function<void(T*)> m_ActionOnGet;
    std::function<void(T*)> m_ActionOnRelease;
    uint32_t m_MaxSize = k_DefaultMaxSize;
    std::unique_ptr<IPoolStackProxy<T>> m_PoolStack;
    bool m_CollectionCheck = true;
    std::atomic<int> m_CountAll{0};
};

}  // namespace KilnFramework::Runtime

#include "framework/core/pools/CollectionPool.h"
