#pragma once
// A Socket.IO client connection: Engine.IO 4 and Socket.IO 5 over a WebSocket to one endpoint,
// with heartbeats by the server's ping interval and time-out, reconnection with backoff, and
// the root-namespace Socket through which the game listens and emits.
//
// Threads: construct, call and destroy on the main thread. The protocol (ClientProtocol) runs
// on the platform's driver (ProtocolDriver.h): on the desktop the manager's own I/O thread. Nothing
// here blocks the caller except WaitForSent, which waits at most the time it is given. Events
// reach the Socket's listeners through Engine::MainThread (run by the runtime at the start of
// each frame; tests call MainThread::RunPending). Destruction closes the connection, stops the
// driver (joining its thread) and drops events still queued for the main thread, so a manager
// must be destroyed before static teardown.
//
// The log gets one line when the server cannot be reached or the link is lost, one when it is
// back, and one error for a frame that breaks the protocol (which also closes the connection and
// reconnects) — not a line per attempt; a server that repeats any of these gets at most one line
// of each kind a minute. What a server may send is bounded (SocketOptions): the message size,
// the JSON in it (BoundedJson.h), the events waiting for the main thread and those handed to
// the listeners in one frame.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include "engine/net/Endpoint.h"
#include "engine/net/JsonEncoder.h"
#include "engine/net/Socket.h"
#include "engine/net/SocketOptions.h"

namespace Engine::Net {

class SocketManager {
public:
    SocketManager(std::string url, SocketOptions options = {},
                  std::shared_ptr<IJsonEncoder> encoder = nullptr);
    ~SocketManager();
    SocketManager(const SocketManager&) = delete;
    SocketManager& operator=(const SocketManager&) = delete;

    // Starts connecting (and reconnecting) in the background; nothing if already open or opening.
    void Open();
    // Leaves the namespace and closes the link after what is queued has been written; stops
    // reconnecting. Emits made afterwards are kept for a later Open.
    void Close();

    Socket& GetSocket();
    const std::string& Url() const;
    const SocketOptions& Options() const;
    ManagerState State() const;

    // The extra handshake parameters; a change applies from the next connection attempt.
    void SetQuery(QueryList query);
    QueryList Query() const;

    // The encoder for emits and incoming events; a change applies to later emits and from the
    // next connection on. Never empty (null restores the default).
    void SetEncoder(std::shared_ptr<IJsonEncoder> encoder);
    std::shared_ptr<IJsonEncoder> Encoder() const;

    // Waits until every emit so far has been written to the connection, at most `timeout`;
    // true if it was. Meant for quitting, when the last events should still go out.
    bool WaitForSent(std::chrono::milliseconds timeout);
    // Emits waiting for a connection or for their write.
    std::size_t PendingEmits() const;

    // Socket side: encodes and queues an emit.
    void Send(std::string_view name, JsonList args);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace Engine::Net
