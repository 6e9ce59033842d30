// Compiled only by LeasesAreNodiscard.cmake, never linked. With PAWLO_DROP_LEASES every
// lease-returning call drops its lease, which would give the element back at once; the compiler
// must refuse each one. Without it the same calls keep their leases and the file compiles cleanly.
#include <vector>
#include "framework/core/pools/CollectionPool.h"
#include "framework/core/pools/ObjectPool.h"

namespace Runtime = KilnFramework::Runtime;

void UseLeases(Runtime::ObjectPool<int>& pool) {
    int* element = nullptr;
    std::vector<int>* list = nullptr;
#ifdef PAWLO_DROP_LEASES
    pool.Get(element);
    Runtime::ListPool<int>::Get(list);
#else
    auto lease = pool.Get(element);
    auto listLease = Runtime::ListPool<int>::Get(list);
#endif
}
