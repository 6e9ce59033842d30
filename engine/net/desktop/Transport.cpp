/*
 * Runs a WebSocket connection as a chain of asynchronous steps, each started by the completion of
 * the one before: resolve, connect, TLS where needed, WebSocket handshake, then a read loop beside
 * batched writes. Sent messages wait in one deque, move to a second while their bytes are being
 * written, and are dropped from there once the write succeeds. A few flags shared by all the
 * handlers decide what may still start, so a completion tests them before it acts. Every ending
 * except an abort by the owner goes through one function, which gathers the unsent messages and
 * reports them.
 */
#include "engine/net/desktop/Transport.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <random>
#include "engine/net/desktop/ClientFrame.h"
#include "engine/net/desktop/FrameCheckStream.h"
#include "engine/net/desktop/GatherStream.h"

namespace Engine::Net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Under the WebSocket layer, every byte from the server goes through the frame check first, and
// every byte to it through the gathering writer (which also takes the transport's own frames).
using PlainStream = websocket::stream<GatherStream<FrameCheckStream<beast::tcp_stream>>>;
using TlsStream = websocket::stream<GatherStream<FrameCheckStream<beast::ssl_stream<beast::tcp_stream>>>>;

// How long the closing handshake may wait for the server's close frame.
constexpr std::chrono::seconds kCloseTimeout{5};

// Stream picks the plain or the TLS stack at compile time. The handlers capture a shared_ptr to
// the object, so it must already be owned by one when Start is called.
template <class Stream>
class BeastTransport : public Transport, public std::enable_shared_from_this<BeastTransport<Stream>> {
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

public:
    // ws_ is declared, and so initialised, before endpoint_ and maxMessage_; MakeStream therefore
    // works from the parameters and must not read those members.
    BeastTransport(asio::io_context& io, asio::ssl::context* tls, const Endpoint& endpoint,
                   std::size_t maxMessage, Callbacks callbacks)
        : resolver_(io),
          ws_(MakeStream(io, tls, maxMessage)),
          endpoint_(endpoint),
          maxMessage_(maxMessage),
          callbacks_(std::move(callbacks)) {
        ws_.read_message_max(maxMessage);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "pawlo"); }));
    }

    void Start(const std::string& target) override {
        target_ = target;
        resolver_.async_resolve(
            endpoint_.host, endpoint_.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                self->OnResolve(ec, std::move(r));
            });
    }

    // A frame sent before the opening is done, or during a write, only joins the queue; the
    // handshake handler or OnFlushed picks it up later.
    void Send(std::string frame) override {
        if (finished_) return;
        queue_.push_back(std::move(frame));
        // After the close frame nothing more may go out; what comes now stays unsent.
        if (open_ && !writing_ && !closeStarted_) WriteNext();
    }

    // With 1500 frames sent at once on an idle open connection, 1024 sit in gathered_ and 476 in
    // queue_, so the answer stays 1500 until the first write completes.
    std::size_t Queued() const override { return gathered_.size() + queue_.size(); }

    void Close() override {
        if (finished_ || closing_) return;
        closing_ = true;
        // Still opening: the step under way fails at once and reports the close.
        if (!open_) return Shut();
        // During a write the close is left to Drained, which starts it once the queue has run
        // empty.
        if (!writing_) CloseNow();
    }

    std::deque<std::string> Abort() override {
        if (finished_) return {};
        // Finish sets finished_, so the handlers that Shut wakes later return without calling
        // back.
        std::deque<std::string> unsent = Finish();
        Shut();
        return unsent;
    }

private:
    static Stream MakeStream(asio::io_context& io, asio::ssl::context* tls, std::size_t maxMessage) {
        // The arguments pass down through the layers' constructors. Only the TLS stack
        // dereferences tls, so a plain connection may be given null.
        if constexpr (kTls)
            return Stream(maxMessage, io, *tls);
        else
            return Stream(maxMessage, io);
    }

    auto& Writer() { return ws_.next_layer(); }
    auto& Check() { return ws_.next_layer().next_layer(); }

    // A step of the opening that completes after Close (its success was already queued) ends it.
    bool Closed() {
        if (closing_ && !finished_) End(CloseKind::Requested, "io client disconnect");
        return finished_;
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (Closed()) return;
        if (ec) return Fail(ec, "cannot resolve " + endpoint_.host);
        // The whole result list is passed on, so the connect tries the resolved addresses in turn
        // until one accepts.
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->OnConnect(ec);
            });
    }

    void OnConnect(beast::error_code ec) {
        if (Closed()) return;
        if (ec) return Fail(ec, "cannot connect");
        beast::error_code ignored;
        // Sends small frames without waiting for earlier data to be acknowledged. The connection
        // works without the option, so a failure is ignored.
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (kTls) {
            auto& ssl = Check().next_layer();
            // The server name travels in the first handshake message, so it has to be set before
            // async_handshake.
            if (!SSL_set_tlsext_host_name(ssl.native_handle(), endpoint_.host.c_str()))
                return End(CloseKind::Lost, "cannot set the TLS server name");
            ssl.set_verify_mode(asio::ssl::verify_peer);
            // verify_peer alone accepts a valid certificate for any host; this callback also ties
            // it to endpoint_.host.
            ssl.set_verify_callback(asio::ssl::host_name_verification(endpoint_.host));
            ssl.async_handshake(asio::ssl::stream_base::client,
                                [self = this->shared_from_this()](beast::error_code ec) {
                                    if (self->Closed()) return;
                                    if (ec) return self->Fail(ec, "TLS handshake failed");
                                    self->Handshake();
                                });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        // An IPv6 literal needs brackets to keep its colons apart from the port's: host "::1" with
        // port "8080" becomes "[::1]:8080".
        std::string host =
            endpoint_.host.find(':') != std::string::npos ? "[" + endpoint_.host + "]" : endpoint_.host;
        ws_.async_handshake(host + ":" + endpoint_.port, target_,
                            [self = this->shared_from_this()](beast::error_code ec) {
                                if (self->Closed()) return;
                                if (ec) return self->Fail(ec, "WebSocket handshake failed");
                                // Set before onOpen so that a Send from inside it writes at once.
                                // With a and b already queued, sending c there writes a, b, c in
                                // order, and the writing_ test below then prevents a second write.
                                self->open_ = true;
                                // The opening is timed by the client; the close has its own limit.
                                websocket::stream_base::timeout limits{};
                                limits.handshake_timeout = kCloseTimeout;
                                // With no idle limit and no pings, a silent server is not dropped
                                // by this layer.
                                limits.idle_timeout = websocket::stream_base::none();
                                limits.keep_alive_pings = false;
                                self->ws_.set_option(limits);
                                if (self->callbacks_.onOpen) self->callbacks_.onOpen();
                                // onOpen may have aborted the transport, in which case no read may
                                // start.
                                if (self->finished_) return;
                                self->ReadNext();
                                if (!self->writing_ && !self->queue_.empty()) self->WriteNext();
                            });
    }

    void ReadNext() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->OnRead(ec);
        });
    }

    void OnRead(beast::error_code ec) {
        if (finished_) return;
        if (ec) {
            // These three cases are tested before Fail because they blame the server's data, and
            // they are reported as Violation even while a close is pending.
            if (ec.category() == FrameCheckCategory())
                return End(CloseKind::Violation, "a broken WebSocket frame (" + Check().rule() + ")");
            if (ec == websocket::error::message_too_big)
                return End(CloseKind::Violation,
                           "a message larger than " + std::to_string(maxMessage_) + " bytes");
            if (ec == websocket::condition::protocol_violation)
                return End(CloseKind::Violation, "a broken WebSocket frame (" + ec.message() + ")");
            return Fail(ec, "transport close");
        }
        auto data = buffer_.cdata();
        // flat_buffer holds the message in one contiguous block, so the view needs no copy; it is
        // valid only until the consume below.
        std::string_view message(static_cast<const char*>(data.data()), data.size());
        bool binary = ws_.got_binary();
        // onMessage must be set: unlike the other callbacks it is called without a test.
        callbacks_.onMessage(message, binary);
        if (finished_) return;
        // Without this the next read would append its message to the present one.
        buffer_.consume(buffer_.size());
        ReadNext();
    }

    // A run of queued messages is framed here (the WebSocket layer's own write costs more than
    // the rest of an emit together) and written at once; a framed message counts as unsent until
    // its write is done.
    static constexpr std::size_t kFramesPerWrite = 1024;

    // Call only when no write is under way. 2500 queued frames go out as writes of 1024, 1024 and
    // 452.
    void WriteNext() {
        writing_ = true;
        auto& writer = Writer();
        for (std::size_t i = 0; i < kFramesPerWrite && !queue_.empty(); ++i) {
            std::string& frame = queue_.front();
            WriteClientTextFrame(writer.Extend(ClientFrameSize(frame.size())), frame, NextMaskKey());
            // The text is kept until the flush succeeds so that Finish can hand it back; it is
            // moved only after the framing has used it.
            gathered_.push_back(std::move(frame));
            queue_.pop_front();
        }
        writer.Flush([self = this->shared_from_this()](beast::error_code ec) { self->OnFlushed(ec); });
    }

    // Masking keys from a generator seeded once per connection from the system's entropy
    // (xorshift64*): unpredictable to the peer, which is what masking asks for.
    std::uint32_t NextMaskKey() {
        maskState_ ^= maskState_ >> 12;
        maskState_ ^= maskState_ << 25;
        maskState_ ^= maskState_ >> 27;
        return static_cast<std::uint32_t>((maskState_ * 0x2545F4914F6CDD1DULL) >> 32);
    }

    // On an error gathered_ is left as it is, so the whole batch is returned as unsent, even if
    // some of its bytes had already gone out.
    void OnFlushed(beast::error_code ec) {
        if (finished_) return;
        if (ec) return Fail(ec, "transport error");
        gathered_.clear();
        if (!queue_.empty() && !closeStarted_) return WriteNext();
        Drained();
    }

    void Drained() {
        // Cleared before the callback so that a Send from onDrained starts a write; the close then
        // waits for that write's own Drained.
        writing_ = false;
        if (callbacks_.onDrained) callbacks_.onDrained();  // may queue more at once
        if (finished_ || writing_) return;
        if (closing_) CloseNow();
    }

    void CloseNow() {
        // Close called from onDrained starts the close itself, and Drained then arrives here a
        // second time.
        if (closeStarted_) return;
        closeStarted_ = true;
        // The pending read may end first and report the close; whichever handler comes second
        // finds finished_ set and End does nothing.
        ws_.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {
            self->End(CloseKind::Requested, "io client disconnect");
        });
    }

    void Fail(beast::error_code ec, std::string what) {
        // Once Close was called, an error is the expected result of shutting down, not a lost
        // connection.
        if (closing_) return End(CloseKind::Requested, "io client disconnect");
        End(CloseKind::Lost, what + " (" + ec.message() + ")");
    }

    // The connection ended by itself (or its close finished): report it once.
    void End(CloseKind kind, std::string reason) {
        if (finished_) return;
        // Taken out first because Finish clears it. It runs last, when the state is final, and the
        // calling handler's reference keeps the object alive even if the owner lets go of it here.
        auto onClosed = std::move(callbacks_.onClosed);
        std::deque<std::string> unsent = Finish();
        Shut();
        if (onClosed) onClosed(kind, std::move(reason), std::move(unsent));
    }

    std::deque<std::string> Finish() {
        finished_ = true;
        callbacks_.onClosed = nullptr;
        std::deque<std::string> unsent = std::move(gathered_);
        // Frames being written are older than queued ones, so gathered a, b and queued c come back
        // as a, b, c.
        for (auto& frame : queue_) unsent.push_back(std::move(frame));
        gathered_.clear();
        queue_.clear();
        // The other callbacks stay: one of them may be running now; finished_ silences them.
        return unsent;
    }

    // Stops whatever is under way; its completion finds the transport finished or closing.
    void Shut() {
        // Cancels a pending resolve; closing the socket below ends a connect, handshake, read or
        // write. No close frame is sent this way.
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    tcp::resolver resolver_;
    Stream ws_;
    Endpoint endpoint_;
    std::size_t maxMessage_;
    Callbacks callbacks_;
    std::string target_;
    beast::flat_buffer buffer_;
    // queue_ holds frames not yet framed, gathered_ those in the current write.
    std::deque<std::string> queue_, gathered_;
    // closeStarted_ is set only after closing_, and finished_ is never cleared.
    bool open_ = false, writing_ = false, closing_ = false, closeStarted_ = false, finished_ = false;
    // Two draws fill the upper and lower halves. The final 1 keeps the state from being zero,
    // which the shifts and xors could never leave.
    std::uint64_t maskState_ = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}() | 1;
};

}  // namespace

// A secure endpoint needs a non-null tls, since its stream is built from the context.
std::shared_ptr<Transport> Transport::Create(asio::io_context& io, asio::ssl::context* tls,
                                             const Endpoint& endpoint, std::size_t maxMessageBytes,
                                             Callbacks callbacks) {
    if (endpoint.secure)
        return std::make_shared<BeastTransport<TlsStream>>(io, tls, endpoint, maxMessageBytes,
                                                           std::move(callbacks));
    return std::make_shared<BeastTransport<PlainStream>>(io, tls, endpoint, maxMessageBytes,
                                                         std::move(callbacks));
}

}  // namespace Engine::Net
