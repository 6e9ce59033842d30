#pragma once
// The settings of one Socket.IO client connection (SocketManager) and the states it moves
// through. Plain values: any thread.
#include <chrono>
#include <cstddef>
#include "engine/net/Endpoint.h"

namespace Engine::Net {

struct SocketOptions {
    bool reconnection = true;
    int reconnectionAttempts = 2147483647;
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    // From the start of an attempt until the server has accepted the socket.
    std::chrono::milliseconds timeout{20000};
    // Open in the constructor; otherwise the first Open() does.
    bool autoConnect = true;
    // Extra handshake query parameters, after EIO and transport; sent with each handshake.
    QueryList query;
    // Longest message taken from the server; a longer one closes the connection.
    std::size_t maxMessageBytes = 1 << 20;
    // An emit after a quiet spell waits this long for those that follow, so that a burst goes
    // out in few writes (0: at once).
    std::chrono::microseconds sendDelay{1000};
    // Emits kept while disconnected; past this the oldest are dropped (with one warning).
    std::size_t maxBufferedEmits = 100000;
    // The server's events waiting for the main thread: past either bound, further ones are
    // dropped, with a warning at most once a minute. An event weighs its message's size plus
    // 64 bytes for each JSON value in it.
    std::size_t maxQueuedEvents = 10000;
    std::size_t maxQueuedEventBytes = 16 << 20;
    // The events handed to the listeners in one frame: at most this many, and this weight of
    // them (but always one); the rest wait for the next frames.
    std::size_t maxEventsPerFrame = 64;
    std::size_t maxEventBytesPerFrame = 1 << 20;
};

enum class ManagerState { Closed, Opening, Open, Reconnecting };

}  // namespace Engine::Net
