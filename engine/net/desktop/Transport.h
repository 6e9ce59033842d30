#pragma once
// One WebSocket connection attempt of the Socket.IO client (plain or TLS, over Boost.Beast):
// resolve, connect, TLS handshake with peer and host-name verification for secure endpoints,
// WebSocket handshake, then text messages both ways. Frames given to Send are written one per
// message, in order.
//
// Thread: the client's I/O thread only (every call and every callback). Lifetime: the owner
// holds the transport through a shared_ptr; pending operations keep it alive until they end.
// Callbacks run from the transport's own completions, never from inside a call made to it.
// onClosed runs exactly once, whatever ended the connection, unless the owner aborted it, and no
// callback runs after it or after Abort; it hands back the frames that were queued but not
// written, so the caller can send them again.
#include <boost/asio/io_context.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "engine/net/Endpoint.h"
#include "engine/net/ProtocolDriver.h"

namespace boost::asio::ssl {
class context;
}

namespace Engine::Net {

class Transport {
public:
    struct Callbacks {
        std::function<void()> onOpen;
        std::function<void(std::string_view message, bool binary)> onMessage;
        std::function<void()> onDrained;  // every frame given to Send so far went out
        std::function<void(CloseKind kind, std::string reason, std::deque<std::string> unsent)> onClosed;
    };

    // `tls` is used only for secure endpoints; it must outlive the transport.
    static std::shared_ptr<Transport> Create(boost::asio::io_context& io, boost::asio::ssl::context* tls,
                                             const Endpoint& endpoint, std::size_t maxMessageBytes,
                                             Callbacks callbacks);
    virtual ~Transport() = default;

    virtual void Start(const std::string& target) = 0;
    virtual void Send(std::string frame) = 0;
    // Frames given to Send and not yet written.
    virtual std::size_t Queued() const = 0;
    // Writes what is queued, then closes the WebSocket; onClosed follows with Requested. Later
    // calls do nothing: one close handshake per connection.
    virtual void Close() = 0;
    // Ends the connection now and answers the frames not written; no callback follows.
    virtual std::deque<std::string> Abort() = 0;
};

}  // namespace Engine::Net
