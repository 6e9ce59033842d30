/*
 * Replaces the global allocation operators with malloc and free and counts allocations while at
 * least one AllocationCounter is alive. Both throwing forms of new go through Allocate, and the
 * nothrow forms end there too. Each counter remembers the running total at its construction and
 * reports the difference, so counters can overlap.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_allocations{0};
std::atomic<int> g_counters{0};

void* Allocate(std::size_t size) {
    if (g_counters.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace TestSupport {

AllocationCounter::AllocationCounter() : start_(g_allocations.load()) {
    ++g_counters;
}
AllocationCounter::~AllocationCounter() {
    // Counting stops only when the last living counter is gone.
    --g_counters;
}
size_t AllocationCounter::count() const {
    return g_allocations.load() - start_;
}

}  // namespace TestSupport
