#pragma once
// One process-wide synchronous channel per event type. Subscribe appends a handler; Unsubscribe
// removes the last registration equal to it; Post calls the handlers of the chain current at the
// call, in subscription order, and returns when they have all run. A handler may subscribe,
// unsubscribe or post (nested posts finish first) while a post runs: the post in progress keeps
// its chain, skipping only receivers destroyed meanwhile. A throwing handler ends the post and
// the exception reaches the poster; the chain is unchanged. Null handlers are ignored.
//
// Payload-free events are posted without an instance: Post() hands every handler a reference to
// one shared, default-constructed T, which such handlers do not look at.
//
// Posting allocates nothing; subscribing and unsubscribing build a new chain. Main thread only.
#include "framework/core/events/HandlerChain.h"
#include "framework/core/events/IEvent.h"

namespace KilnFramework::Runtime {

template <EventType T>
class StaticBus final {
public:
    using Handler = EventHandler<T>;

    StaticBus() = delete;

    static void Subscribe(const Handler& handler) { s_Action.value = s_Action.value.With(handler); }
    static void Unsubscribe(const Handler& handler) { s_Action.value = s_Action.value.Without(handler); }
    static void Post(const T& event) { s_Action.value.Invoke(event); }
    static void Post() requires std::is_default_constructible_v<T> {
        static const T s_empty{};
        Post(s_empty);
    }

    // The current chain (the no-op handler first); for inspection.
    static const HandlerChain<Handler>& chain() { return s_Action.value; }

private:
    // Initialised at compile time: a post reads it without a first-use check.
    static constinit inline ProcessLifetime<HandlerChain<Handler>> s_Action{};
};

}  // namespace KilnFramework::Runtime
