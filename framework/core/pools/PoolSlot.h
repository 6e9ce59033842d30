#pragma once
// How an idle stack holds one element. Plain elements are kept as pointers. Engine objects
// (components, scene objects) belong to their scene, which may destroy an idle one (a scene
// unload, an immediate destroy): they are kept as liveness-checked handles, and get() reads none
// for a destroyed one, so the stack can skip it. Checking a handle is for the main thread.
#include <type_traits>
#include "engine/core/objects/Object.h"

namespace KilnFramework::Runtime {

template <class T, bool = std::is_base_of_v<Engine::Object, T>>
class PoolSlot {
public:
    PoolSlot() = default;
    explicit PoolSlot(T* element) : element_(element) {}
    T* get() const { return element_; }

private:
    T* element_ = nullptr;
};

template <class T>
class PoolSlot<T, true> {
public:
    PoolSlot() = default;
    explicit PoolSlot(T* element) : element_(element) {}
    T* get() const { return element_.get(); }

private:
    Engine::Ref<T> element_;
};

}  // namespace KilnFramework::Runtime
