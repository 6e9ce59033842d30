#pragma once
// The marker every event type implements, and the handler type of the event buses.
//
// EventHandler<T> is an Engine::Delegate<const T&>, equal by (receiver, member function): two
// handlers built separately from the same receiver and method are equal, so
//   StaticBus<EventLevelLoaded>::Subscribe({this, &Hud::StaticBus_LevelLoaded});
// in the creation hook is undone by the same expression with Unsubscribe in the destruction
// hook. On GCC a handler built from a member function also keeps the function's address (GCC's
// bound member-function extraction), so a post costs one indirect call per handler instead of the
// delegate's two; other compilers take the delegate's own call. Identity is the delegate's either
// way. A virtual method is resolved when the handler is built (receivers subscribe once they are
// fully constructed, in their creation hooks).
#include <type_traits>
#include "engine/core/events/Delegate.h"

namespace KilnFramework::Runtime {

struct IEvent {};

template <class T>
concept EventType = std::is_base_of_v<IEvent, T>;

template <EventType T>
class EventHandler : public Engine::Delegate<const T&> {
    using Base = Engine::Delegate<const T&>;

public:
    EventHandler() = default;
    EventHandler(std::nullptr_t) {}
    EventHandler(const Base& d) : Base(d) {}

    template <class R, class C>
    requires std::is_base_of_v<C, R> EventHandler(R* receiver, void (C::*method)(const T&))
        : Base(receiver, method) {
#if defined(__GNUC__) && !defined(__clang__)
        C* target = static_cast<C*>(receiver);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
        direct_ = reinterpret_cast<Direct>(target->*method);
#pragma GCC diagnostic pop
        target_ = target;
#endif
    }
    template <class R, class C>
    requires std::is_base_of_v<C, R> EventHandler(const R* receiver, void (C::*method)(const T&) const)
        : Base(receiver, method) {}

    void operator()(const T& event) const {
        if (direct_)
            direct_(target_, event);
        else
            Base::operator()(event);
    }

private:
    using Direct = void (*)(void*, const T&);
    Direct direct_ = nullptr;
    void* target_ = nullptr;
};

}  // namespace KilnFramework::Runtime
