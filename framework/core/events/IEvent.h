#pragma once
// The marker every event type implements, and the handler type of the event buses.
//
// EventHandler<T> is an Engine::Delegate<const T&>, equal by (receiver, member function): two
// handlers built separately from the same receiver and method are equal, so
//   StaticBus<EventLevelLoaded>::Subscribe({this, &Hud::StaticBus_LevelLoaded});
// in the creation hook is undone by the same expression with Unsubscribe in the destruction
// hook. A post calls each handler through one indirect call (see Engine::Delegate::call); a
// virtual method is resolved when the handler is built (receivers subscribe once they are fully
// constructed, in their creation hooks).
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
    requires std::is_base_of_v<C, R> EventHandler(R* receiver, void (C::*method)(const T&)) : Base(receiver, method) {}
    template <class R, class C>
    requires std::is_base_of_v<C, R> EventHandler(const R* receiver, void (C::*method)(const T&) const)
        : Base(receiver, method) {}
};

}  // namespace KilnFramework::Runtime
