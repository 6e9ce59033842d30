#pragma once
// What the protocol hands to the main thread, in the order it happened: the connection's own
// events, the server's events and log lines. Push runs on the protocol thread, Take on the main
// thread; the two meet under a lock. The first Push into an empty inbox calls `wake` (which
// posts the main thread's drain), so a burst costs one post.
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
};

class Inbox {
public:
    explicit Inbox(std::function<void()> wake) : wake_(std::move(wake)) {}

    void Push(Incoming item);
    // Up to `max` items, oldest first; `more` tells whether some are left (and a drain must be
    // posted again: the wake is not called for them).
    std::vector<Incoming> Take(std::size_t max, bool& more);

private:
    std::mutex m_;
    std::vector<Incoming> items_;
    std::size_t head_ = 0;  // items_[head_..] wait; the taken front is erased in one go
    bool drainPending_ = false;
    std::function<void()> wake_;
};

}  // namespace Engine::Net
