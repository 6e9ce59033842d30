#pragma once
// The client's socket on the root namespace "/": listeners for server events (by name) and for
// the connection's own events (by kind), and emits. Everything here runs on the main thread:
// the manager delivers every event through Engine::MainThread, so handlers may emit, add or
// remove listeners (a listener removed during a dispatch is not called afterwards). A listener
// that throws is logged, at most once a minute for each event name.
//
// Built-in events and their arguments:
//   Connect     []                 after the server accepted the socket (every connection)
//   Disconnect  [reason string]    "transport close", "ping timeout", "parse error",
//                                  "io server disconnect" or "io client disconnect"
//   Error       [message string]   an attempt failed, the server refused the socket, or a
//                                  frame broke the protocol
//   "reconnect" [attempts number]  by name, right after the Connect of a reconnection
// Emits made while the socket is not connected are kept, in order, and sent once it is.
// Owned by its SocketManager; a reference stays valid for the manager's lifetime.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/net/JsonEncoder.h"
#include "engine/net/LogLimiter.h"
#include "engine/net/Packet.h"

namespace Engine::Net {

class SocketManager;
class Socket;

enum class SocketEventType { Connect, Disconnect, Error };

using ListenerId = std::uint64_t;
using SocketHandler = std::function<void(Socket& socket, const Packet& packet, const JsonList& args)>;

class Socket {
public:
    explicit Socket(SocketManager& manager) : manager_(manager) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    ListenerId On(std::string name, SocketHandler handler);
    ListenerId On(SocketEventType kind, SocketHandler handler);
    void Off(ListenerId id);
    void Off(std::string_view name);  // every listener of that event
    void Off(SocketEventType kind);

    // Sends [name, args...]; kept while not connected.
    void Emit(std::string_view name, JsonList args = {});

    // The id the server gave this socket on its last connection; empty before the first.
    const std::string& Id() const { return id_; }
    bool IsConnected() const { return connected_; }
    SocketManager& Manager() { return manager_; }

    // Manager side (main thread): hands one event to its listeners.
    void Dispatch(SocketEventType kind, const Packet& packet, const JsonList& args);
    void Dispatch(const std::string& name, const Packet& packet, const JsonList& args);
    void SetConnected(bool connected, std::string id);
    // The manager is going away: no listener is called any more, also in a dispatch under way.
    void Retire() { retired_ = true; }

private:
    struct Listener {
        ListenerId id;
        bool byKind;
        SocketEventType kind;
        std::string name;
        std::shared_ptr<SocketHandler> handler;  // reset when removed
    };
    ListenerId Add(Listener listener);
    template <class Match>
    void Call(Match match, const Packet& packet, const JsonList& args, std::string_view what);

    SocketManager& manager_;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    std::string id_;
    bool connected_ = false;
    bool retired_ = false;
    // A handler that fails on every event of a flood logs once a minute, per event name.
    std::unordered_map<std::string, LogLimiter> failureLogs_;
};

}  // namespace Engine::Net
