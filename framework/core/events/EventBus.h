#pragma once
// Instance buses: each EventBus owns a private set of channels, one per event type, with the
// same chain rules as StaticBus. The chains live in EventBusDispatcher<T>, keyed by bus
// identity; a bus's entry for T appears with its first subscription of T and stays (holding only
// the no-op handler once everything is unsubscribed) until the bus is destroyed, when all its
// entries go, so a later bus at the same address starts empty.
//
// Each live bus holds a small number of its own, reused once it is destroyed; the dispatchers
// index their tables by it, so a post finds its chain without hashing.
//
// C++ has no virtual member templates, so the interfaces carry the generic operations
// themselves and route them to the dispatcher by the bus's identity; EventBus is the one
// implementation. Main thread only.
#include <cstdint>
#include <vector>
#include "framework/core/events/HandlerChain.h"
#include "framework/core/events/IEvent.h"

namespace KilnFramework::Runtime {

class IReadOnlyEventBus;

namespace detail {
using BusPurge = void (*)(uint32_t busNumber);
// Each dispatcher type registers once how to forget a bus; a bus's destructor runs them all.
void RegisterBusPurge(BusPurge purge);
void PurgeBus(uint32_t busNumber);
// The lowest number no live bus holds; given back when its bus is destroyed.
uint32_t AcquireBusNumber(const IReadOnlyEventBus* bus);
void ReleaseBusNumber(const IReadOnlyEventBus* bus, uint32_t busNumber);
// The number of a live bus.
uint32_t BusNumber(const IReadOnlyEventBus* bus);
// The same from the address alone, which may be that of a bus already destroyed (none then).
bool FindBusNumber(const IReadOnlyEventBus* bus, uint32_t& busNumber);
}  // namespace detail

template <EventType T>
class EventBusDispatcher final {
public:
    using Handler = EventHandler<T>;
    using Chain = HandlerChain<Handler>;

    EventBusDispatcher() = delete;

    static void Subscribe(const IReadOnlyEventBus* bus, const Handler& handler) {
        if (!handler) return;
        const uint32_t n = detail::BusNumber(bus);
        auto& table = s_Actions.value;
        if (n >= table.size()) {
            if (table.empty()) detail::RegisterBusPurge(&Forget);
            table.resize(n + 1);
        }
        Entry& entry = table[n];
        entry.present = true;  // a new entry starts with the no-op chain
        entry.chain = entry.chain.With(handler);
    }
    static void Unsubscribe(const IReadOnlyEventBus* bus, const Handler& handler) {
        if (Entry* entry = Lookup(bus)) entry->chain = entry->chain.Without(handler);
    }
    static void Dispatch(const IReadOnlyEventBus* bus, const T& event) {
        // The walk keeps its chain, so handlers may subscribe (and so grow the table) meanwhile.
        if (const Entry* entry = Lookup(bus)) entry->chain.Invoke(event);
    }
    // The bus's chain, or null when it never had a subscription of T (or is gone).
    static const Chain* Find(const IReadOnlyEventBus* bus) {
        uint32_t n;
        if (!detail::FindBusNumber(bus, n)) return nullptr;
        const Entry* entry = At(n);
        return entry ? &entry->chain : nullptr;
    }

private:
    struct Entry {
        Chain chain;
        bool present = false;
    };
    static Entry* Lookup(const IReadOnlyEventBus* bus) { return At(detail::BusNumber(bus)); }
    static Entry* At(uint32_t n) {
        auto& table = s_Actions.value;
        if (n >= table.size() || !table[n].present) return nullptr;
        return &table[n];
    }
    static void Forget(uint32_t busNumber) {
        auto& table = s_Actions.value;
        if (busNumber < table.size()) table[busNumber] = Entry{};
    }
    // Initialised at compile time and never destroyed, like the static channels.
    static constinit inline ProcessLifetime<std::vector<Entry>> s_Actions{};
};

class IReadOnlyEventBus {
public:
    IReadOnlyEventBus() : number_(detail::AcquireBusNumber(this)) {}
    IReadOnlyEventBus(const IReadOnlyEventBus&) = delete;
    IReadOnlyEventBus& operator=(const IReadOnlyEventBus&) = delete;
    virtual ~IReadOnlyEventBus() {
        detail::PurgeBus(number_);
        detail::ReleaseBusNumber(this, number_);
    }

    template <EventType T>
    void Subscribe(const EventHandler<T>& handler) {
        EventBusDispatcher<T>::Subscribe(this, handler);
    }
    template <EventType T>
    void Unsubscribe(const EventHandler<T>& handler) {
        EventBusDispatcher<T>::Unsubscribe(this, handler);
    }

private:
    friend uint32_t detail::BusNumber(const IReadOnlyEventBus* bus);
    const uint32_t number_;
};

namespace detail {
inline uint32_t BusNumber(const IReadOnlyEventBus* bus) { return bus->number_; }
}  // namespace detail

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
