#pragma once
// Instance buses: each EventBus owns a private set of channels, one per event type, with the
// same chain rules as StaticBus. The chains live in EventBusDispatcher<T>, keyed by bus
// identity; a bus's entry for T appears with its first subscription of T and stays (holding only
// the no-op handler once everything is unsubscribed) until the bus is destroyed, when all its
// entries go, so a later bus at the same address starts empty.
//
// C++ has no virtual member templates, so the interfaces carry the generic operations
// themselves and route them to the dispatcher by the bus's identity; EventBus is the one
// implementation. Main thread only.
#include <unordered_map>
#include "framework/core/events/HandlerChain.h"
#include "framework/core/events/IEvent.h"

namespace KilnFramework::Runtime {

class IReadOnlyEventBus;

namespace detail {
using BusPurge = void (*)(const IReadOnlyEventBus* bus);
// Each dispatcher type registers once how to forget a bus; a bus's destructor runs them all.
void RegisterBusPurge(BusPurge purge);
void PurgeBus(const IReadOnlyEventBus* bus);
}  // namespace detail

template <EventType T>
class EventBusDispatcher final {
public:
    using Handler = EventHandler<T>;
    using Chain = HandlerChain<Handler>;

    EventBusDispatcher() = delete;

    static void Subscribe(const IReadOnlyEventBus* bus, const Handler& handler) {
        if (!handler) return;
        Chain& chain = s_Actions()[bus];  // a new entry starts with the no-op chain
        chain = chain.With(handler);
    }
    static void Unsubscribe(const IReadOnlyEventBus* bus, const Handler& handler) {
        auto& table = s_Actions();
        auto it = table.find(bus);
        if (it == table.end()) return;
        it->second = it->second.Without(handler);
    }
    static void Dispatch(const IReadOnlyEventBus* bus, const T& event) {
        auto& table = s_Actions();
        auto it = table.find(bus);
        if (it == table.end()) return;
        it->second.Invoke(event);
    }
    // The bus's chain, or null when it never had a subscription of T.
    static const Chain* Find(const IReadOnlyEventBus* bus) {
        auto& table = s_Actions();
        auto it = table.find(bus);
        return it == table.end() ? nullptr : &it->second;
    }

private:
    using Table = std::unordered_map<const IReadOnlyEventBus*, Chain>;
    static Table& s_Actions() {
        static Table& table = Create();
        return table;
    }
    static Table& Create() {
        static Table table;
        detail::RegisterBusPurge([](const IReadOnlyEventBus* bus) { table.erase(bus); });
        return table;
    }
};

class IReadOnlyEventBus {
public:
    IReadOnlyEventBus() = default;
    IReadOnlyEventBus(const IReadOnlyEventBus&) = delete;
    IReadOnlyEventBus& operator=(const IReadOnlyEventBus&) = delete;
    virtual ~IReadOnlyEventBus() { detail::PurgeBus(this); }

    template <EventType T>
    void Subscribe(const EventHandler<T>& handler) {
        EventBusDispatcher<T>::Subscribe(this, handler);
    }
    template <EventType T>
    void Unsubscribe(const EventHandler<T>& handler) {
        EventBusDispatcher<T>::Unsubscribe(this, handler);
    }
};

class IEventBus : public IReadOnlyEventBus {
public:
    template <EventType T>
    void Post(const T& event) {
        EventBusDispatcher<T>::Dispatch(this, event);
    }
    // Payload-free events, as StaticBus<T>::Post().
    template <EventType T>
    requires std::is_default_constructible_v<T>
    void Post() {
        static const T s_empty{};
        Post(s_empty);
    }
};

class EventBus final : public IEventBus {};

}  // namespace KilnFramework::Runtime
