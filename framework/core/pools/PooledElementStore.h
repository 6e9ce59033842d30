#pragma once
// Owns the elements a ready-made pool allocates itself, so they are freed with the pool rather
// than leaked; the pool proper only ever holds pointers. Elements stay valid while the store
// lives, whatever the pool forgets (Clear, elements dropped beyond the maximum size).
#include <memory>
#include <vector>

namespace KilnFramework::Runtime {

template <class T>
class PooledElementStore {
public:
    T* Make() {
        elements_.push_back(std::make_unique<T>());
        return elements_.back().get();
    }

private:
    std::vector<std::unique_ptr<T>> elements_;
};

}  // namespace KilnFramework::Runtime
