/*
 * Runs one Socket.IO connection on its own I/O thread and reports to the main thread. Public calls
 * post work to the io_context; StartAttempt creates a transport, its messages go through
 * HandleMessage and HandleSocketPacket, and its end goes through LinkDown, which decides about
 * another attempt. Results travel back as Incoming items through Post and Drain, in order. Emits
 * take the other way: Send encodes, Enqueue stores the frame in the outbox and Flush gives it to
 * the transport. The mutex guards only what both threads touch, and each attempt's generation
 * number lets late callbacks of an older one be recognised.
 */
#include "engine/net/SocketManager.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/threads/MainThread.h"
#include "engine/net/Backoff.h"
#include "engine/net/Transport.h"

namespace Engine::Net {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

// What the I/O thread hands to the main thread, in the order it happened.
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

// "transport close (End of file)" -> "transport close": the short form is the disconnect reason.
std::string ShortReason(const std::string& reason) {
    // Without " (" find returns npos, and substr then keeps the whole text.
    return reason.substr(0, reason.find(" ("));
}

Packet PacketOf(SocketPacketType type) {
    Packet p;
    p.type = type;
    return p;
}

// Matches the "42" that EncodeEvent writes. LinkDown uses it to tell emits, which are worth
// sending again, from pongs and connect or disconnect frames, which meant something only to the
// connection that ended.
bool IsEventFrame(const std::string& frame) {
    return frame.size() > 1 && frame[0] == '4' && frame[1] == '2';
}

}  // namespace

// Held by a shared_ptr because work queued on the main thread can outlive the SocketManager: Drain
// is posted with a weak reference. Timer and transport callbacks use a plain `this`, which is
// enough since they run on the I/O thread and the manager's destructor joins that thread before it
// lets go of its reference.
struct SocketManager::Impl : std::enable_shared_from_this<SocketManager::Impl> {
    // The parameters hide the members of the same name, and `url` has been moved from by the time
    // the endpoint is parsed, hence this->url. Members are initialised in the order of their
    // declaration, so `url` must stay ahead of `endpoint`, `options` ahead of `backoff`, and `io`
    // ahead of the work guard and timers.
    Impl(SocketManager& owner, std::string url, SocketOptions opts, std::shared_ptr<IJsonEncoder> enc)
        : url(std::move(url)),
          endpoint(ParseEndpoint(this->url)),
          options(std::move(opts)),
          socket(owner),
          work(asio::make_work_guard(io)),
          reconnectTimer(io),
          connectTimer(io),
          pingTimer(io),
          shutdownTimer(io),
          sendTimer(io),
          backoff(options.reconnectionDelay, options.reconnectionDelayMax, options.randomizationFactor,
                  std::random_device{}()),
          query(options.query),
          encoder(enc ? std::move(enc) : std::make_shared<DefaultJsonEncoder>()) {
        // Without a secure endpoint there is no TLS context, and StartAttempt passes null to the
        // transport.
        if (endpoint && endpoint->secure) {
            tls.emplace(asio::ssl::context::tls_client);
            tls->set_default_verify_paths();
        }
    }

    // ---- fixed after construction
    const std::string url;
    // Empty when the URL could not be parsed. Open then returns at once, so code on the I/O thread
    // that dereferences it is not reached.
    const std::optional<Endpoint> endpoint;
    const SocketOptions options;
    Socket socket;      // main thread
    bool alive = true;  // main thread: false once the owner is gone

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::optional<asio::ssl::context> tls;
    std::thread thread;

    // ---- I/O thread only
    asio::steady_timer reconnectTimer, connectTimer, pingTimer, shutdownTimer, sendTimer;
    Clock::time_point pingDeadline;
    Backoff backoff;
    std::shared_ptr<Transport> transport;
    // Taken from `encoder` when an attempt starts, so a connection decodes with the same encoder
    // from beginning to end and this thread needs no lock for each packet.
    std::shared_ptr<IJsonEncoder> liveEncoder;  // the encoder of the current connection
    // Goes up by one per attempt. Callbacks keep the number they were created with and compare it,
    // which shows whether they belong to the current transport.
    std::uint64_t generation = 0;
    bool wanted = false;         // open requested and not closed since
    bool engineOpen = false;     // the Engine.IO handshake arrived
    bool nsConnected = false;    // the server accepted the socket
    bool everConnected = false;  // since Open: later connections are reconnections
    bool outage = false;         // the outage line is in the log; the next connect says it is over
    bool serverKicked = false;
    bool shuttingDown = false;

    // ---- shared, under m
    mutable std::mutex m;
    std::condition_variable sentCv;
    ManagerState state = ManagerState::Closed;
    QueryList query;
    // Not null: the constructor and SetEncoder both put a DefaultJsonEncoder in place of a missing
    // one.
    std::shared_ptr<IJsonEncoder> encoder;  // written by the main thread under m; it reads freely
    std::deque<std::string> outbox;         // event frames not yet given to the transport
    std::size_t inTransport = 0;            // frames given to the transport, not yet written
    bool linkUp = false;                    // outbox frames may go straight out
    // Set by Enqueue when it posts a flush and worked out again by Flush. While it is true, new
    // emits only join the outbox.
    bool writing = false;                   // the I/O thread will take the outbox by itself
    std::vector<Incoming> inbox;
    bool drainPosted = false;

    // ---- main thread only
    bool overflowWarned = false;

    // ================= main thread

    void Post(Incoming item) {
        bool post = false;
        {
            std::lock_guard lock(m);
            inbox.push_back(std::move(item));
            post = !drainPosted;
            drainPosted = true;
        }
        if (post)
            MainThread::Post([weak = weak_from_this()] {
                if (auto self = weak.lock()) self->Drain();
            });
    }

    void Drain() {
        std::vector<Incoming> batch;
        {
            std::lock_guard lock(m);
            // Swapping the inbox and clearing the flag under one lock means that an item added
            // afterwards posts a new drain, so none is left lying. Handlers then run without the
            // lock, which they need, since calls such as Emit or Close take it themselves.
            batch.swap(inbox);
            drainPosted = false;
        }
        // Holding a reference lets a handler destroy the owner mid-batch; `alive` stops the rest.
        auto keep = shared_from_this();
        for (Incoming& item : batch) {
            if (!alive) return;
            switch (item.kind) {
                case Incoming::Kind::Connect:
                    // Comes before the dispatch so that handlers already see IsConnected and the
                    // new Id.
                    socket.SetConnected(true, item.packet.sid);
                    overflowWarned = false;
                    socket.Dispatch(SocketEventType::Connect, item.packet, item.args);
                    // `alive` is asked again because a Connect handler may just have destroyed the
                    // manager.
                    if (item.reconnection && alive)
                        socket.Dispatch(std::string("reconnect"), item.packet,
                                        JsonList{Json(item.reconnectAttempts)});
                    break;
                case Incoming::Kind::Disconnect:
                    socket.SetConnected(false, {});
                    socket.Dispatch(SocketEventType::Disconnect, item.packet, item.args);
                    break;
                case Incoming::Kind::Error:
                    socket.Dispatch(SocketEventType::Error, item.packet, item.args);
                    break;
                case Incoming::Kind::Event:
                    socket.Dispatch(item.packet.name, item.packet, item.args);
                    break;
                case Incoming::Kind::Log:
                    if (item.logType == LogType::Error)
                        Debug::LogError(item.text);
                    else if (item.logType == LogType::Warning)
                        Debug::LogWarning(item.text);
                    else
                        Debug::Log(item.text);
                    break;
            }
        }
    }

    void Enqueue(std::string frame) {
        bool post = false, dropped = false;
        {
            std::lock_guard lock(m);
            // The limit counts only while the link is down; with the link up the outbox is about
            // to be emptied anyway. With a limit of 2 and [a, b] waiting, an emit c leaves [b, c].
            // The check for an empty outbox matters for a limit of 0, where the newest frame is
            // still kept.
            if (!linkUp && outbox.size() >= options.maxBufferedEmits && !outbox.empty()) {
                outbox.pop_front();
                dropped = true;
            }
            outbox.push_back(std::move(frame));
            // While the transport writes, it comes back for the outbox when done: no post needed.
            post = linkUp && !writing;
            if (post) writing = true;
        }
        if (post) asio::post(io, [self = shared_from_this()] { self->FlushSoon(); });
        // One warning per spell of dropping: Drain clears the flag at the next Connect. Logging
        // happens after the lock is released.
        if (dropped && !overflowWarned) {
            overflowWarned = true;
            Debug::LogWarning("Socket.IO: more than " + std::to_string(options.maxBufferedEmits) +
                              " emits wait for " + url + "; the oldest are dropped");
        }
    }

    // ================= I/O thread

    void PostLog(LogType type, std::string text) {
        Incoming item(Incoming::Kind::Log);
        item.logType = type;
        item.text = std::move(text);
        Post(std::move(item));
    }

    void PostBuiltin(Incoming::Kind kind, Packet packet, std::string arg) {
        Incoming item{kind};
        item.packet = std::move(packet);
        item.args.emplace_back(std::move(arg));
        Post(std::move(item));
    }

    void SetState(ManagerState s) {
        std::lock_guard lock(m);
        state = s;
    }

    void SendFrame(std::string frame) {
        if (transport) transport->Send(std::move(frame));
    }

    // The first emit after a quiet spell waits a moment for the ones that follow it, so a burst
    // costs one wake-up of this thread and leaves in few writes.
    void FlushSoon() {
        // With no delay configured the flush happens at once. Otherwise `writing` is already true,
        // so emits made during the wait collect in the outbox and go out together.
        if (options.sendDelay.count() <= 0) return Flush();
        sendTimer.expires_after(options.sendDelay);
        sendTimer.async_wait([this](boost::system::error_code ec) {
            // A cancelled or re-armed timer ends its wait with an error, and then nothing is
            // flushed.
            if (!ec) Flush();
        });
    }

    // Hands the outbox to the transport; runs again whenever the transport has written all.
    void Flush() {
        std::deque<std::string> batch;
        {
            std::lock_guard lock(m);
            if (linkUp && transport) batch.swap(outbox);
            // Counted under the same lock as the swap and before the frames are sent. Otherwise
            // WaitForSent could find the outbox empty and inTransport still 0, and report frames
            // as written that had not even reached the transport.
            inTransport = transport ? transport->Queued() + batch.size() : 0;
            writing = inTransport > 0;
            if (!writing && outbox.empty()) sentCv.notify_all();
        }
        for (std::string& frame : batch) transport->Send(std::move(frame));
    }

    void DoOpen() {
        // A second request while one is in force changes nothing. After a close, a give-up or a
        // server disconnect `wanted` is false, and opening starts afresh with the backoff reset.
        if (wanted) return;
        wanted = true;
        everConnected = false;
        serverKicked = false;
        backoff.Reset();
        StartAttempt();
    }

    void StartAttempt() {
        // Asked again here because the reconnect timer may have completed just before a close.
        if (!wanted || shuttingDown) return;
        std::uint64_t gen = ++generation;
        engineOpen = nsConnected = false;
        std::string target;
        {
            std::lock_guard lock(m);
            // Query and encoder are read at each attempt, which is when changes made by SetQuery
            // and SetEncoder reach the connection.
            target = HandshakeTarget(*endpoint, query);
            liveEncoder = encoder;
        }
        Transport::Callbacks cb;
        cb.onMessage = [this, gen](std::string_view message, bool binary) {
            if (gen != generation) return;
            if (binary) return Violation("binary frame (attachments are not supported)", message);
            HandleMessage(message);
        };
        cb.onDrained = [this, gen] {
            if (gen == generation) Flush();
        };
        // The only callback without a generation test of its own: LinkDown must first rescue the
        // unsent emits, also those of an older transport.
        cb.onClosed = [this, gen](CloseKind kind, std::string reason, std::deque<std::string> unsent) {
            LinkDown(gen, kind, std::move(reason), std::move(unsent));
        };
        transport =
            Transport::Create(io, tls ? &*tls : nullptr, *endpoint, options.maxMessageBytes, std::move(cb));
        transport->Start(target);
        // Covers the whole attempt, from the start of the transport until the server accepts the
        // socket, because only then does nsConnected become true and the timer get cancelled.
        connectTimer.expires_after(options.timeout);
        connectTimer.async_wait([this, gen](boost::system::error_code ec) {
            if (ec || gen != generation || nsConnected || !transport) return;
            transport->Abort(CloseKind::Lost, "timeout");
        });
    }

    void ArmPing(std::uint64_t gen, const OpenHandshake& hs) {
        // The server pings and this side listens, so the deadline moves on with the handshake and
        // each ping. With an interval of 25 s and a timeout of 20 s, 45 s without a ping count as
        // a lost connection.
        pingDeadline = Clock::now() + hs.pingInterval + hs.pingTimeout;
        pingTimer.expires_at(pingDeadline);
        pingTimer.async_wait([this, gen](boost::system::error_code ec) {
            // Re-arming cannot recall a wait that has already completed and is queued; comparing
            // with the moved deadline filters that one out.
            if (ec || gen != generation || !transport || Clock::now() < pingDeadline) return;
            transport->Abort(CloseKind::Lost, "ping timeout");
        });
    }

    // Serves as the disconnect reason and as a mark: LinkDown takes a violation with this reason
    // as already reported.
    static constexpr const char* kParseError = "parse error";

    void ReportViolation(const std::string& what, std::optional<std::string_view> frame) {
        PostLog(LogType::Error, "Socket.IO: " + what + " from " + url +
                                    (frame ? ": " + LogText::Excerpt(*frame) : std::string()) +
                                    "; closing and reconnecting");
        PostBuiltin(Incoming::Kind::Error, PacketOf(SocketPacketType::ConnectError), what);
    }

    // Reports before aborting, so the Error event reaches listeners ahead of the Disconnect that
    // LinkDown posts.
    void Violation(const std::string& what, std::string_view frame) {
        ReportViolation(what, frame);
        if (transport) transport->Abort(CloseKind::Violation, kParseError);
    }

    void HandleMessage(std::string_view message) {
        std::string error;
        auto frame = DecodeEngineFrame(message, error);
        if (!frame) return Violation(error, message);
        switch (frame->type) {
            case EnginePacketType::Open: {
                if (engineOpen) return Violation("a second Engine.IO handshake", message);
                auto hs = DecodeOpen(frame->data, error);
                if (!hs) return Violation(error, message);
                engineOpen = true;
                // Starts the watch for silence. The timing is kept in `handshake` too, because
                // later pings carry none and arm the timer from there.
                ArmPing(generation, *hs);
                handshake = *hs;
                // An open Engine.IO link is not yet a connected socket: the server still has to
                // answer this request with a Connect packet.
                SendFrame(EncodeConnect());
                return;
            }
            case EnginePacketType::Ping:
                if (!engineOpen) return Violation("a ping before the handshake", message);
                ArmPing(generation, handshake);
                SendFrame(EncodePong());
                return;
            case EnginePacketType::Close:
                // Counts as a lost connection, so reconnection follows as after a network failure.
                transport->Abort(CloseKind::Lost, "transport close");
                return;
            case EnginePacketType::Message:
                if (!engineOpen) return Violation("a message before the handshake", message);
                return HandleSocketPacket(frame->data, message);
            case EnginePacketType::Pong:
            case EnginePacketType::Upgrade:
            case EnginePacketType::Noop:
                return;
        }
    }

    void HandleSocketPacket(std::string_view data, std::string_view message) {
        SocketPacketResult r = DecodeSocketPacket(data, *liveEncoder);
        if (!r.ok) return Violation(r.error, message);
        if (r.packet.nsp != "/") return;  // only the root namespace is joined
        switch (r.packet.type) {
            case SocketPacketType::Connect: {
                // A repeated Connect is ignored; it would raise the event twice and look like a
                // reconnection.
                if (nsConnected) return;
                nsConnected = true;
                connectTimer.cancel();
                Incoming item(Incoming::Kind::Connect);
                // Both values are read before the lines below change them: everConnected is still
                // false on the first connection after Open, and the attempt count is gone once the
                // backoff is reset.
                item.reconnection = everConnected;
                item.reconnectAttempts = backoff.attempts();
                item.packet = std::move(r.packet);
                everConnected = true;
                backoff.Reset();
                if (outage) PostLog(LogType::Log, "Socket.IO: connected to " + url + " again");
                outage = false;
                {
                    std::lock_guard lock(m);
                    linkUp = true;
                    state = ManagerState::Open;
                }
                // Posted before any event of this connection is handled, so listeners see Connect
                // first. State already says Open by then.
                Post(std::move(item));
                // Sends what was emitted while the link was down.
                Flush();
                return;
            }
            case SocketPacketType::ConnectError: {
                Json j = Json::parse(r.packet.payload, nullptr, false);
                std::string msg = j.is_object() && j.contains("message") && j["message"].is_string()
                                      ? j["message"].get<std::string>()
                                      : std::string("connection refused");
                // Goes down the same path as a failed attempt, so LinkDown raises the Error event
                // with this text and schedules the next try.
                transport->Abort(CloseKind::Lost,
                                 "the server refused the socket (" + LogText::Excerpt(msg) + ")");
                return;
            }
            case SocketPacketType::Disconnect:
                // Tells LinkDown not to reconnect. The flag stays set until the next DoOpen.
                serverKicked = true;
                transport->Abort(CloseKind::Lost, "io server disconnect");
                return;
            case SocketPacketType::Event: {
                Incoming item(Incoming::Kind::Event);
                item.packet = std::move(r.packet);
                item.args = std::move(r.args);
                Post(std::move(item));
                return;
            }
            default:
                return;  // acks: this client asks for none
        }
    }

    void LinkDown(std::uint64_t gen, CloseKind kind, std::string reason, std::deque<std::string> unsent) {
        {
            std::lock_guard lock(m);
            // Frames the transport could not write go first again, ahead of later emits.
            for (auto it = unsent.rbegin(); it != unsent.rend(); ++it)
                if (IsEventFrame(*it)) outbox.push_front(std::move(*it));
            if (gen == generation) {
                linkUp = writing = false;
                inTransport = 0;
            }
            sentCv.notify_all();
        }
        // The end of an older transport must not tear down the state of the one that replaced it.
        if (gen != generation) return;
        // The WebSocket layer's own refusals (a message beyond the limit, a bad frame) are
        // reported here; those of the packet decoder were reported where they were found.
        if (kind == CloseKind::Violation && reason != kParseError) {
            ReportViolation(reason, std::nullopt);
            reason = kParseError;
        }
        bool wasConnected = nsConnected;
        nsConnected = engineOpen = false;
        transport.reset();
        pingTimer.cancel();
        connectTimer.cancel();
        // On shutdown nobody is left to tell. With the timers cancelled the io_context runs out of
        // work and its thread can end.
        if (shuttingDown) {
            shutdownTimer.cancel();
            return;
        }
        // A connection that stood ends with Disconnect and the short reason; an attempt that never
        // got there raises Error with the full one. A violation before the connection was accepted
        // already had its Error from ReportViolation.
        if (wasConnected)
            PostBuiltin(Incoming::Kind::Disconnect, PacketOf(SocketPacketType::Disconnect),
                        ShortReason(reason));
        else if (kind == CloseKind::Lost)
            PostBuiltin(Incoming::Kind::Error, PacketOf(SocketPacketType::ConnectError), reason);

        if (!wanted || kind == CloseKind::Requested) return;
        // Disconnected on purpose by the server: it takes another Open to connect again.
        if (serverKicked) {
            wanted = false;
            SetState(ManagerState::Closed);
            return;
        }
        // Logs once per outage, however many attempts fail in it. The Connect that ends it clears
        // the flag and logs the recovery. Violations write an error line of their own instead.
        if (kind == CloseKind::Lost && !outage) {
            outage = true;
            PostLog(LogType::Warning, wasConnected ? "Socket.IO: lost the connection to " + url + " (" +
                                                         reason + "); reconnecting in the background"
                                                   : "Socket.IO: cannot reach " + url + " (" + reason +
                                                         "); retrying in the background");
        }
        ScheduleReconnect();
    }

    void ScheduleReconnect() {
        if (!options.reconnection || backoff.attempts() >= options.reconnectionAttempts) {
            // Listeners have had the event of the failed attempt by now; giving up itself shows
            // only in the log and in State().
            PostLog(LogType::Warning, "Socket.IO: gave up reconnecting to " + url);
            wanted = false;
            SetState(ManagerState::Closed);
            return;
        }
        SetState(ManagerState::Reconnecting);
        reconnectTimer.expires_after(backoff.Next());
        reconnectTimer.async_wait([this](boost::system::error_code ec) {
            // A wait completed just before DoClose cannot be cancelled any more, and a following
            // DoOpen may already have started a transport. A second attempt on top of it is ruled
            // out here.
            if (!ec && !transport) StartAttempt();
        });
    }

    // The order matters: `wanted` goes first so that LinkDown does not reconnect, Flush runs while
    // linkUp still lets the outbox through, and the disconnect frame follows the last emits. If
    // the socket was not yet accepted, the outbox is kept for a later Open.
    void DoClose() {
        wanted = false;
        reconnectTimer.cancel();
        if (!transport) return;
        Flush();
        if (nsConnected) SendFrame(EncodeDisconnect());
        {
            std::lock_guard lock(m);
            linkUp = false;
        }
        transport->Close();
    }

    OpenHandshake handshake;
};

SocketManager::SocketManager(std::string url, SocketOptions options, std::shared_ptr<IJsonEncoder> encoder)
    : impl_(std::make_shared<Impl>(*this, std::move(url), std::move(options), std::move(encoder))) {
    Impl* impl = impl_.get();
    // The work guard keeps run() from returning while nothing is pending. The destructor joins
    // this thread, which is why a plain pointer will do.
    impl->thread = std::thread([impl] { impl->io.run(); });
    if (!impl->endpoint) Debug::LogError("Socket.IO: not a server address: " + LogText::Excerpt(impl->url));
    if (impl->options.autoConnect) Open();
}

SocketManager::~SocketManager() {
    Impl* impl = impl_.get();
    // First silences both sides: `alive` stops the rest of a batch in Drain, Retire stops the
    // remaining listeners of a dispatch under way, as a handler may be what destroys the manager.
    impl->alive = false;
    impl->socket.Retire();
    // A graceful close gets a short while; then the I/O thread stops whatever is left.
    asio::post(impl->io, [impl] {
        impl->shuttingDown = true;
        impl->DoClose();
        impl->reconnectTimer.cancel();
        impl->connectTimer.cancel();
        impl->pingTimer.cancel();
        if (!impl->transport) return;
        impl->shutdownTimer.expires_after(std::chrono::milliseconds(250));
        // Stops the loop only if the graceful close took the full 250 ms; LinkDown cancels the
        // timer when the transport ends earlier.
        impl->shutdownTimer.async_wait([impl](boost::system::error_code ec) {
            if (!ec) impl->io.stop();
        });
    });
    // Only after the post above: with neither guard nor pending work run() could return, and the
    // closing steps would not be carried out. The join then blocks the caller until the thread has
    // finished.
    impl->work.reset();
    impl->thread.join();
}

Socket& SocketManager::GetSocket() {
    return impl_->socket;
}
const std::string& SocketManager::Url() const {
    return impl_->url;
}
const SocketOptions& SocketManager::Options() const {
    return impl_->options;
}

ManagerState SocketManager::State() const {
    std::lock_guard lock(impl_->m);
    return impl_->state;
}

void SocketManager::Open() {
    if (!impl_->endpoint) return;
    {
        std::lock_guard lock(impl_->m);
        // State changes here, on the calling thread, so a second Open right after the first finds
        // it no longer Closed and posts nothing.
        if (impl_->state != ManagerState::Closed) return;
        impl_->state = ManagerState::Opening;
    }
    asio::post(impl_->io, [impl = impl_] { impl->DoOpen(); });
}

void SocketManager::Close() {
    {
        std::lock_guard lock(impl_->m);
        if (impl_->state == ManagerState::Closed) return;
        impl_->state = ManagerState::Closed;
    }
    asio::post(impl_->io, [impl = impl_] { impl->DoClose(); });
}

void SocketManager::SetQuery(QueryList query) {
    std::lock_guard lock(impl_->m);
    impl_->query = std::move(query);
}

QueryList SocketManager::Query() const {
    std::lock_guard lock(impl_->m);
    return impl_->query;
}

void SocketManager::SetEncoder(std::shared_ptr<IJsonEncoder> encoder) {
    std::lock_guard lock(impl_->m);
    // New emits use it at once, while incoming packets keep the old encoder until the next
    // attempt.
    impl_->encoder = encoder ? std::move(encoder) : std::make_shared<DefaultJsonEncoder>();
}

std::shared_ptr<IJsonEncoder> SocketManager::Encoder() const {
    // Needs no lock as long as it is called on the main thread, the only one that writes this
    // pointer.
    return impl_->encoder;
}

bool SocketManager::WaitForSent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->m);
    // True once the transport has written everything, which does not mean the server has received
    // it. While the link is down waiting emits stay in the outbox, so the call can run to its
    // timeout and answer false.
    return impl_->sentCv.wait_for(lock, timeout,
                                  [&] { return impl_->outbox.empty() && impl_->inTransport == 0; });
}

std::size_t SocketManager::PendingEmits() const {
    std::lock_guard lock(impl_->m);
    return impl_->outbox.size() + impl_->inTransport;
}

void SocketManager::Send(std::string_view name, JsonList args) {
    std::string frame;
    try {
        // Encoded here on the caller's thread, so only finished text crosses to the I/O thread. A
        // failure costs this one event and leaves the connection and the outbox alone.
        frame = EncodeEvent(*impl_->encoder, name, std::move(args));
    } catch (const std::exception& e) {
        Debug::LogError("Socket.IO: cannot encode the event " + LogText::Excerpt(name) + ": " + e.what());
        return;
    }
    impl_->Enqueue(std::move(frame));
}

}  // namespace Engine::Net
