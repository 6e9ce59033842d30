#pragma once
// Process-wide pools of scratch collections: one static pool per collection type, made on first
// use and kept until the process ends. A collection is cleared when it comes back.
#include <unordered_map>
#include <utility>
#include <vector>
#include "framework/core/pools/ObjectPool.h"
#include "framework/core/pools/PooledElementStore.h"

namespace KilnFramework::Runtime {

template <class TCollection, class TItem>
class CollectionPool {
public:
    static TCollection* Get() { return s_Pool().Get(); }
    [[nodiscard]] static typename ObjectPool<TCollection>::PooledObject Get(TCollection*& value) {
        return s_Pool().Get(value);
    }
    static void Release(TCollection* toRelease) { s_Pool().Release(toRelease); }

    static ObjectPool<TCollection>& s_Pool() {
        // The store is declared first so that it outlives the pool holding its pointers.
        static PooledElementStore<TCollection> store;
        static ObjectPool<TCollection> pool(
            [] { return store.Make(); }, nullptr, [](TCollection* c) { c->clear(); }, false, true,
            ObjectPool<TCollection>::k_UnsetCapacityValue, ObjectPool<TCollection>::k_DefaultMaxSize);
        return pool;
    }
};

template <class T>
class ListPool : public CollectionPool<std::vector<T>, T> {};

template <class TKey, class TValue>
class DictionaryPool
    : public CollectionPool<std::unordered_map<TKey, TValue>, std::pair<const TKey, TValue>> {};

}  // namespace KilnFramework::Runtime
