#pragma once
// The Socket.IO client's protocol logic, the same on every platform: for each attempt the
// Engine.IO handshake and its open packet, the root namespace's CONNECT, pongs and the ping
// deadline, the attempt's time-out, reconnection with backoff, the emits handed to the link
// while it is up, and one graceful close however often and in whatever order a close is asked
// for. It reports to the main thread through the Inbox, in order. A server that repeats a fault
// gets at most one log line a minute for it.
//
// It runs on the protocol thread of its ProtocolDriver (see ProtocolDriver.h for the calls a
// driver makes and the ones it answers) and holds no lock of its own; what it shares with the
// main thread (the state, the query, the encoder, the emit queue and the inbox) is guarded
// where it lives. Owned by the SocketManager's core, with its driver; it outlives the driver.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include "engine/net/Backoff.h"
#include "engine/net/EmitQueue.h"
#include "engine/net/Endpoint.h"
#include "engine/net/Inbox.h"
#include "engine/net/JsonEncoder.h"
#include "engine/net/LogLimiter.h"
#include "engine/net/Packet.h"
#include "engine/net/ProtocolDriver.h"
#include "engine/net/SocketOptions.h"

namespace Engine::Net {

// What the main thread and the protocol both read and write, under `m`.
struct ClientShared {
    mutable std::mutex m;
    ManagerState state = ManagerState::Closed;
    QueryList query;
    std::shared_ptr<IJsonEncoder> encoder;  // written by the main thread under m; it reads freely
};

class ClientProtocol {
public:
    ClientProtocol(std::string url, Endpoint endpoint, const SocketOptions& options, ClientShared& shared,
                   EmitQueue& outbox, Inbox& inbox);
    ClientProtocol(const ClientProtocol&) = delete;
    ClientProtocol& operator=(const ClientProtocol&) = delete;

    void SetDriver(ProtocolDriver* driver) { driver_ = driver; }

    // ---- commands (posted by the facade)
    void Open();
    // Leaves the namespace and closes the link after what is queued; no reconnection.
    void Close();
    // The client goes away: Close, then the link gets a short while before it is aborted.
    void Shutdown();
    // The emit queue asked for a wake: collect soon.
    void EmitsQueued();

    // ---- link reports
    void LinkOpened();
    void LinkMessage(std::string_view message, bool binary);
    void LinkDrained();
    void LinkClosed(CloseKind kind, std::string reason, std::deque<std::string> unsent);

    // ---- timers
    void TimerExpired(ProtocolTimer timer);

private:
    void StartAttempt();
    void Flush();
    void SendFrame(std::string frame);
    void ArmPing();
    void Abort(CloseKind kind, std::string reason);
    void LinkDown(CloseKind kind, std::string reason, std::deque<std::string> unsent);
    void ScheduleReconnect();
    void SetState(ManagerState state);

    void HandleMessage(std::string_view message);
    void HandleSocketPacket(std::string_view data, std::string_view message);
    void Violation(const std::string& what, std::string_view message);
    void ReportViolation(const std::string& what, std::optional<std::string_view> message);
    void PostLog(LogType type, std::string text);
    void PostBuiltin(Incoming::Kind kind, SocketPacketType type, std::string arg);
    void DropEvent();

    const std::string url_;
    const Endpoint endpoint_;
    const SocketOptions& options_;
    ClientShared& shared_;
    EmitQueue& outbox_;
    Inbox& inbox_;
    ProtocolDriver* driver_ = nullptr;

    Backoff backoff_;
    OpenHandshake handshake_;
    std::shared_ptr<IJsonEncoder> liveEncoder_;  // the encoder of the current link
    bool link_ = false;                          // a link exists (opening, open or closing)
    bool closeAsked_ = false;                    // CloseLink was called for the current link
    bool wanted_ = false;                        // open requested and not closed since
    bool engineOpen_ = false;                    // the Engine.IO handshake arrived
    bool nsConnected_ = false;                   // the server accepted the socket
    bool everConnected_ = false;                 // since Open: later connections are reconnections
    bool outage_ = false;                        // since the link was lost; the next connect ends the outage
    bool outageLogged_ = false;  // the outage line is in the log; the next connect says it is over
    bool serverKicked_ = false;
    bool shuttingDown_ = false;
    bool earlyWarned_ = false;  // this link sent an event before the namespace CONNECT
    std::size_t dropped_ = 0;   // events the inbox had no room for, since Open
    LogLimiter violationLog_, earlyLog_, dropLog_, outageLog_;
};

}  // namespace Engine::Net
