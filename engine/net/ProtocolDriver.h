#pragma once
// The platform seam of the Socket.IO client. The protocol logic (ClientProtocol: the Engine.IO
// handshake, the namespace CONNECT, the ping deadline, reconnection with backoff, emit
// buffering, the inbox for the main thread, closing exactly once) is the same on every
// platform and needs neither an I/O library nor threads. A driver gives it what a platform has:
// one WebSocket link at a time, a few timers, and a thread to run on.
//
// The protocol thread. Every call into the protocol (its commands, link reports and timer
// expiries) happens on one thread, the driver's: the desktop driver's own I/O thread, or the
// main thread in the browser. Calls a driver makes into the protocol come from its own event
// loop (an I/O completion, a browser callback, a timer), never from inside a call the protocol
// is making to the driver, so the protocol is never re-entered.
//
// What a driver provides (calls made by the protocol, on the protocol thread):
//   OpenLink(target)   start a WebSocket connection to the endpoint's host and port with the
//                      request target `target` (path and query). There is at most one link; the
//                      protocol opens the next only after the last one was reported closed or
//                      was aborted. The driver reports, in order: LinkOpened once the WebSocket
//                      handshake is done, LinkMessage for each whole message, LinkDrained when
//                      every frame given so far has been written (only needed while Queued()
//                      answered more than 0: a driver whose socket buffers by itself answers 0
//                      and never reports it), and finally LinkClosed exactly once, whatever
//                      ended the link, with the frames it had not written. Nothing is reported
//                      for a link after that.
//   SendText(frame)    write one text message on the open link, in order.
//   Queued()           frames given to SendText and not yet written (0 if the driver cannot tell).
//   CloseLink()        write what is queued, then close the WebSocket gracefully; LinkClosed
//                      follows (kind Requested). Called at most once per link.
//   AbortLink()        end the link now and answer the frames not written. The link is gone when
//                      this returns: no report follows for it.
//   StartTimer(t, d)   (re)arm timer t to expire after d; an earlier arming of t is replaced.
//   CancelTimer(t)     disarm t. After either call no earlier arming of t reaches the protocol.
// What the facade (SocketManager) asks of it (main thread):
//   Post(work)         run `work` on the protocol thread, in order with earlier posts and with the
//                      driver's reports. A driver whose protocol thread is the main thread may run
//                      it at once: the facade never posts from inside a protocol call.
//   OwnThread()        whether the protocol runs on a thread of its own, so that the main thread
//                      may block waiting for it (WaitForSent).
//   Stop()             the facade is going away and has posted the protocol's Shutdown: let it
//                      finish (a graceful close gets a short while), then return once nothing
//                      will reach the protocol any more.
// A platform defines CreateProtocolDriver in its own source file; engine/net/CMakeLists.txt
// picks the file for the platform being built.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include "engine/net/Endpoint.h"

namespace Engine::Net {

class ClientProtocol;

enum class CloseKind {
    Requested,  // CloseLink finished, or the link was aborted on request
    Lost,       // the peer closed, the network failed, or a step of the opening failed
    Violation,  // the peer broke the WebSocket rules (a message beyond the limit, a bad frame)
};

enum class ProtocolTimer {
    Connect,    // the attempt's time-out: until the server accepted the socket
    Ping,       // the server's ping interval plus its ping time-out
    Reconnect,  // the backoff delay before the next attempt
    Send,       // the short wait that gathers a burst of emits
    Shutdown,   // how long a graceful close may take when the client goes away
};
inline constexpr int kProtocolTimerCount = 5;

class ProtocolDriver {
public:
    virtual ~ProtocolDriver() = default;

    // ---- the facade, main thread
    virtual void Post(std::function<void()> work) = 0;
    virtual bool OwnThread() const = 0;
    virtual void Stop() = 0;

    // ---- the protocol, protocol thread
    virtual void OpenLink(const std::string& target) = 0;
    virtual void SendText(std::string frame) = 0;
    virtual std::size_t Queued() const = 0;
    virtual void CloseLink() = 0;
    virtual std::deque<std::string> AbortLink() = 0;
    virtual void StartTimer(ProtocolTimer timer, std::chrono::microseconds delay) = 0;
    virtual void CancelTimer(ProtocolTimer timer) = 0;
};

// The platform's driver for `protocol`, connecting to `endpoint` and refusing messages longer
// than `maxMessageBytes` (a LinkClosed of kind Violation). The protocol outlives the driver.
std::unique_ptr<ProtocolDriver> CreateProtocolDriver(ClientProtocol& protocol, const Endpoint& endpoint,
                                                     std::size_t maxMessageBytes);

}  // namespace Engine::Net
