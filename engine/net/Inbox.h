#pragma once
// What the protocol hands to the main thread, in the order it happened: the connection's own
// events, the server's events and log lines. Push runs on the protocol thread, Take on the main
// thread; the two meet under a lock. The first Push into an empty inbox calls `wake` (which
// posts the main thread's drain), so a burst costs one post.
//
// The server's events are bounded: past `maxEvents` events or `maxBytes` of them waiting
// (an event weighs its message's size plus a share for each JSON value it holds), PushEvent
// refuses the event and the protocol drops it. The connection's own events and log lines are
// few (at most a handful per connection attempt) and always taken.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/net/JsonEncoder.h"
#include "engine/net/Packet.h"

namespace Engine::Net {

struct Incoming {
    enum class Kind { Connect, Disconnect, Error, Event, Log };
    explicit Incoming(Kind k) : kind(k) {}
    Kind kind;
    Packet packet;
    JsonList args;
    int reconnectAttempts = 0;  // a Connect that ends an outage also raises "reconnect"
    bool reconnection = false;
    LogType logType = LogType::Log;
    std::string text;
    std::size_t weight = 0;  // events: what they hold, in bytes
};

// What an event with these arguments, read from a message of `messageBytes`, weighs.
std::size_t EventWeight(std::size_t messageBytes, const JsonList& args);

class Inbox {
public:
    struct Limits {
        std::size_t maxEvents;
        std::size_t maxBytes;
    };
    Inbox(Limits limits, std::function<void()> wake) : limits_(limits), wake_(std::move(wake)) {}

    void Push(Incoming item);
    // False, leaving the item alone, when the events waiting are at their bound.
    bool PushEvent(Incoming& item);
    // Whether an event of `weight` would be refused now.
    bool Full(std::size_t weight) const;

    // The oldest items, up to `maxItems` and, past the first, up to `maxWeight` of events; `more`
    // tells whether some are left (and a drain must be posted again: the wake is not called for
    // them).
    std::vector<Incoming> Take(std::size_t maxItems, std::size_t maxWeight, bool& more);

private:
    bool FullLocked(std::size_t weight) const;
    void Append(Incoming&& item, bool& wake);

    const Limits limits_;
    mutable std::mutex m_;
    std::vector<Incoming> items_;
    std::size_t head_ = 0;  // items_[head_..] wait; the taken front is erased in one go
    std::size_t events_ = 0, weight_ = 0;
    bool drainPending_ = false;
    std::function<void()> wake_;
};

}  // namespace Engine::Net
