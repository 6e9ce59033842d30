#pragma once
// An observable value: setting it to something different stores it and then raises
// eventValueChanged with the new value; setting it to an equal value does nothing. Floats compare
// so that NaN equals NaN and 0 equals -0. Saved as its value alone: listeners are never stored,
// and a loaded value starts without any. Main thread.
#include <cmath>
#include <type_traits>
#include "engine/core/events/Event.h"
#include "engine/core/reflection/FieldTraits.h"

namespace KilnFramework::Runtime {

template <class T>
class KilnValue {
public:
    KilnValue() = default;
    explicit KilnValue(T defaultValue) : _value(std::move(defaultValue)) {}

    const T& value() const { return _value; }
    void value(T v) {
        if (Same(v, _value)) return;
        _value = v;
        if (eventValueChanged.HasListeners()) eventValueChanged.Invoke(v);
    }

    Engine::Event<T> eventValueChanged;

private:
    template <class, class>
    friend struct Engine::FieldTraits;

    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }

    T _value{};
};

}  // namespace KilnFramework::Runtime

namespace Engine {
template <class T>
struct FieldTraits<KilnFramework::Runtime::KilnValue<T>> {
    static void Read(const Json& j, KilnFramework::Runtime::KilnValue<T>& v, LoadContext& ctx) {
        FieldTraits<T>::Read(j, v._value, ctx);
    }
    static void Write(const KilnFramework::Runtime::KilnValue<T>& v, Json& out) {
        FieldTraits<T>::Write(v._value, out);
    }
    static void Copy(const KilnFramework::Runtime::KilnValue<T>& s, KilnFramework::Runtime::KilnValue<T>& d,
                     CloneContext& ctx) {
        FieldTraits<T>::Copy(s._value, d._value, ctx);
    }
};
}  // namespace Engine
