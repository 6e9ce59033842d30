#pragma once
// The marker every event type implements, and the handler type of the event buses. A handler
// is an Engine::Delegate: two handlers built separately from the same receiver and member
// function are equal, so
//   StaticBus<EventLevelLoaded>::Subscribe({this, &Hud::StaticBus_LevelLoaded});
// in the creation hook is undone by the same expression with Unsubscribe in the destruction hook.
#include <type_traits>
#include "engine/core/Delegate.h"

namespace KilnFramework::Runtime {

struct IEvent {};

template <class T>
concept EventType = std::is_base_of_v<IEvent, T>;

template <EventType T>
using EventHandler = Engine::Delegate<const T&>;

}  // namespace KilnFramework::Runtime
