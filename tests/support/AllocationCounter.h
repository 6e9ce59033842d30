#pragma once
// Counts the global operator new calls made while a counter is alive (this test executable
// replaces operator new). Main thread.
#include <cstddef>

namespace TestSupport {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    size_t count() const;

private:
    size_t start_;
};

}  // namespace TestSupport
