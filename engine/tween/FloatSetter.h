#pragma once
// Internal: the setter of a float tween as the update pass calls it, one call through a function
// pointer with the callable's own bytes beside it (24 bytes, inside the tween's hot record). A
// callable of up to two pointers that copies trivially (the usual lambda capturing a pointer or
// two) lives in place; any other is moved to the heap and the record's cold half keeps how to
// free it. The value is passed in a register, not through a reference as std::function does.
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine::TweenDetail {

struct FloatSetter {
    using Call = void (*)(const void* data, float value);
    using Release = void (*)(void* data);

    Call call = nullptr;
    alignas(void*) unsigned char data[2 * sizeof(void*)]{};

    explicit operator bool() const { return call != nullptr; }
    void operator()(float value) const { call(data, value); }
};

// Fills `setter` with f; answers what frees it (none for a callable kept in place).
template <class F>
FloatSetter::Release MakeFloatSetter(F&& f, FloatSetter& setter) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Fn&>) {
        // std::function, function pointers: an empty one makes no setter.
        if (!f) {
            setter = {};
            return nullptr;
        }
    }
    if constexpr (std::is_trivially_copyable_v<Fn> && sizeof(Fn) <= sizeof(setter.data) &&
                  alignof(Fn) <= alignof(void*)) {
        ::new (static_cast<void*>(setter.data)) Fn(std::forward<F>(f));
        setter.call = [](const void* data, float value) {
            (*std::launder(static_cast<Fn*>(const_cast<void*>(data))))(value);
        };
        return nullptr;
    } else {
        Fn* held = new Fn(std::forward<F>(f));
        std::memcpy(setter.data, &held, sizeof held);
        setter.call = [](const void* data, float value) {
            Fn* fn;
            std::memcpy(&fn, data, sizeof fn);
            (*fn)(value);
        };
        return [](void* data) {
            Fn* fn;
            std::memcpy(&fn, data, sizeof fn);
            delete fn;
        };
    }
}

}  // namespace Engine::TweenDetail
