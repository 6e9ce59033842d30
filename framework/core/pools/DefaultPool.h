#pragma once
// A pool of default-constructed elements, owned by the pool: they are freed when the pool is
// destroyed, so no element may be used after that.
#include "framework/core/pools/ObjectPool.h"
#include "framework/core/pools/PooledElementStore.h"

namespace KilnFramework::Runtime {

template <class T>
class DefaultPool : public ObjectPool<T> {
public:
    DefaultPool()
        : ObjectPool<T>([this] { return store_.Make(); }, nullptr, nullptr, false, true,
                        ObjectPool<T>::k_UnsetCapacityValue, ObjectPool<T>::k_DefaultMaxSize) {}

private:
    PooledElementStore<T> store_;
};

}  // namespace KilnFramework::Runtime
