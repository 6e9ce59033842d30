/*
 * Runs the client side of a Socket.IO session over one link at a time, driven by commands, timers
 * and link callbacks. Incoming text passes from LinkMessage through HandleMessage, which handles
 * the Engine.IO frame, to HandleSocketPacket, and what the game should see is pushed into inbox_.
 * Emits go the other way, from outbox_ to the link in Flush. The loss of a link ends in LinkDown,
 * which stops, starts again at once or waits through ScheduleReconnect. A lock is taken here only
 * for shared_, so calls into this class must not overlap.
 */
#include "engine/net/ClientProtocol.h"

#include <random>
#include "engine/core/logging/LogText.h"
#include "engine/net/BoundedJson.h"
#include "engine/net/Redact.h"

namespace Engine::Net {

namespace {

// "transport close (End of file)" -> "transport close": the short form is the disconnect reason.
std::string ShortReason(const std::string& reason) {
    // Without " (" find answers npos and the whole reason is kept.
    return reason.substr(0, reason.find(" ("));
}

// Doubles as a marker: LinkDown takes a violation with this reason as already reported.
constexpr const char* kParseError = "parse error";
constexpr std::chrono::milliseconds kShutdownGrace{250};

}  // namespace

// The random seed gives each client its own sequence of reconnection delays.
ClientProtocol::ClientProtocol(std::string url, Endpoint endpoint, const SocketOptions& options,
                               ClientShared& shared, EmitQueue& outbox, Inbox& inbox)
    : url_(std::move(url)),
      endpoint_(std::move(endpoint)),
      options_(options),
      shared_(shared),
      outbox_(outbox),
      inbox_(inbox),
      backoff_(options.reconnectionDelay, options.reconnectionDelayMax, options.randomizationFactor,
               std::random_device{}()) {}

// ================= commands

void ClientProtocol::Open() {
    if (wanted_ || shuttingDown_) return;
    wanted_ = true;
    everConnected_ = false;
    serverKicked_ = false;
    backoff_.Reset();
    // If an earlier link is still closing, nothing starts here; LinkDown sees wanted_ set again
    // and starts the attempt once that link has gone.
    if (!link_) StartAttempt();
}

void ClientProtocol::Close() {
    // Cleared first, so that the LinkDown which follows the close does not reconnect.
    wanted_ = false;
    driver_->CancelTimer(ProtocolTimer::Reconnect);
    // One graceful close per link, whoever asks and however often.
    if (!link_ || closeAsked_) return;
    closeAsked_ = true;
    // Queued emits are handed over before the disconnect packet, and the link is asked to close
    // only after both.
    Flush();
    if (nsConnected_) SendFrame(EncodeDisconnect());
    outbox_.SetLinkUp(false);
    driver_->CloseLink();
}

void ClientProtocol::Shutdown() {
    // Never cleared in this class: from here on Open and StartAttempt do nothing.
    shuttingDown_ = true;
    Close();
    driver_->CancelTimer(ProtocolTimer::Connect);
    driver_->CancelTimer(ProtocolTimer::Ping);
    driver_->CancelTimer(ProtocolTimer::Send);
    // The graceful close gets 250 ms; a link still there after that is aborted by the timer.
    if (link_) driver_->StartTimer(ProtocolTimer::Shutdown, kShutdownGrace);
}

void ClientProtocol::EmitsQueued() {
    // The first emit after a quiet spell waits a moment for the ones that follow it, so a burst
    // costs one wake-up of this thread and leaves in few writes.
    if (options_.sendDelay.count() <= 0) return Flush();
    driver_->StartTimer(ProtocolTimer::Send, options_.sendDelay);
}

// ================= timers

void ClientProtocol::TimerExpired(ProtocolTimer timer) {
    // The cases test the state again, because the link may have changed between the start of a
    // timer and its expiry.
    switch (timer) {
        case ProtocolTimer::Connect:
            // Covers the whole way from opening the link to the server's accepting the namespace,
            // so a server that opens but never answers also counts as lost.
            if (link_ && !nsConnected_) Abort(CloseKind::Lost, "timeout");
            return;
        case ProtocolTimer::Ping:
            if (link_) Abort(CloseKind::Lost, "ping timeout");
            return;
        case ProtocolTimer::Reconnect:
            if (!link_) StartAttempt();
            return;
        case ProtocolTimer::Send:
            Flush();
            return;
        case ProtocolTimer::Shutdown:
            if (link_) Abort(CloseKind::Requested, "io client disconnect");
            return;
    }
}

// ================= link

void ClientProtocol::StartAttempt() {
    if (!wanted_ || shuttingDown_ || link_) return;
    // These flags belong to a single link. everConnected_ and the outage flags span several links
    // and are left alone.
    engineOpen_ = nsConnected_ = closeAsked_ = earlyWarned_ = false;
    std::string target;
    {
        // The query and the encoder are shared state, so both are taken under the lock. The link
        // then decodes with this encoder until the next attempt.
        std::lock_guard lock(shared_.m);
        target = HandshakeTarget(endpoint_, shared_.query);
        liveEncoder_ = shared_.encoder;
    }
    // Set before the link is opened, because LinkMessage and LinkClosed ignore whatever arrives
    // while it is false.
    link_ = true;
    driver_->OpenLink(target);
    driver_->StartTimer(ProtocolTimer::Connect, options_.timeout);
}

// The session starts with the server's Engine.IO open packet, not with the WebSocket's opening:
// nothing to do until it comes (the attempt's time-out runs meanwhile).
void ClientProtocol::LinkOpened() {}

void ClientProtocol::LinkDrained() {
    Flush();
}

void ClientProtocol::LinkMessage(std::string_view message, bool binary) {
    if (!link_) return;
    if (binary) return Violation("binary frame (attachments are not supported)", message);
    HandleMessage(message);
}

void ClientProtocol::LinkClosed(CloseKind kind, std::string reason, std::deque<std::string> unsent) {
    // After an abort link_ is already false, so a late report of the same closing is not handled
    // twice.
    if (!link_) return;
    LinkDown(kind, std::move(reason), std::move(unsent));
}

void ClientProtocol::Abort(CloseKind kind, std::string reason) {
    // What the aborted link had not yet written comes back from AbortLink and goes on to the
    // outbox.
    LinkDown(kind, std::move(reason), driver_->AbortLink());
}

void ClientProtocol::SendFrame(std::string frame) {
    if (link_) driver_->SendText(std::move(frame));
}

// Hands the queued emits to the link; runs again whenever the link has written all.
void ClientProtocol::Flush() {
    // The outbox is told how much the link still holds and decides from that what to release.
    std::size_t inLink = link_ ? driver_->Queued() : 0;
    std::deque<std::string> batch = outbox_.Collect(inLink);
    for (std::string& frame : batch) driver_->SendText(std::move(frame));
}

void ClientProtocol::ArmPing() {
    // Silence is allowed for the interval plus the time-out: with 25 s and 20 s, the link is given
    // up 45 s after the last ping.
    driver_->StartTimer(ProtocolTimer::Ping, handshake_.pingInterval + handshake_.pingTimeout);
}

// The common end of every link, whether it closed by itself or was aborted. The order matters: the
// flags are cleared before a new attempt can start, since StartAttempt refuses while link_ is set.
void ClientProtocol::LinkDown(CloseKind kind, std::string reason, std::deque<std::string> unsent) {
    outbox_.LinkLost(std::move(unsent));
    link_ = false;
    // The WebSocket layer's own refusals (a message beyond the limit, a bad frame) are reported
    // here; those of the packet decoder were reported where they were found.
    if (kind == CloseKind::Violation && reason != kParseError) {
        ReportViolation(reason, std::nullopt);
        reason = kParseError;
    }
    // Kept before the flag is cleared, as it chooses both the event and the log text below.
    bool wasConnected = nsConnected_;
    nsConnected_ = engineOpen_ = false;
    driver_->CancelTimer(ProtocolTimer::Ping);
    driver_->CancelTimer(ProtocolTimer::Connect);
    if (shuttingDown_) {
        // During shutdown neither an event is posted nor a new attempt made.
        driver_->CancelTimer(ProtocolTimer::Shutdown);
        return;
    }
    // A session that was accepted ends with a Disconnect; an attempt that never got that far gives
    // an Error. A violation has posted its Error already, and a requested close before acceptance
    // posts nothing.
    if (wasConnected)
        PostBuiltin(Incoming::Kind::Disconnect, SocketPacketType::Disconnect, ShortReason(reason));
    else if (kind == CloseKind::Lost)
        PostBuiltin(Incoming::Kind::Error, SocketPacketType::ConnectError, reason);

    if (!wanted_) return;
    if (kind == CloseKind::Requested) return StartAttempt();  // opened again while it closed
    // A server that disconnects the client on purpose is not called again until Open clears the
    // flag.
    if (serverKicked_) {
        wanted_ = false;
        SetState(ManagerState::Closed);
        return;
    }
    // Only the first loss of an outage is logged. The flag stays set through the failed retries
    // and is cleared when the server accepts the socket.
    if (kind == CloseKind::Lost && !outage_) {
        outage_ = true;
        // A server that drops every connection soon after it: the outage and its end once a minute.
        outageLogged_ = outageLog_.Allow();
        if (outageLogged_)
            PostLog(LogType::Warning, (wasConnected ? "Socket.IO: lost the connection to " + url_ + " (" +
                                                          reason + "); reconnecting in the background"
                                                    : "Socket.IO: cannot reach " + url_ + " (" + reason +
                                                          "); retrying in the background") +
                                          outageLog_.LeftOutNote());
    }
    // Losses and violations both wait here, so a server that keeps sending bad data is retried
    // with growing delays too.
    ScheduleReconnect();
}

void ClientProtocol::ScheduleReconnect() {
    // Next() counts each attempt it schedules. With a limit of 3, calls that find 0, 1 or 2
    // attempts schedule another, and the one that finds 3 gives up.
    if (!options_.reconnection || backoff_.attempts() >= options_.reconnectionAttempts) {
        PostLog(LogType::Warning, "Socket.IO: gave up reconnecting to " + url_);
        wanted_ = false;
        SetState(ManagerState::Closed);
        return;
    }
    SetState(ManagerState::Reconnecting);
    driver_->StartTimer(ProtocolTimer::Reconnect, backoff_.Next());
}

void ClientProtocol::SetState(ManagerState state) {
    std::lock_guard lock(shared_.m);
    shared_.state = state;
}

// ================= packets

void ClientProtocol::HandleMessage(std::string_view message) {
    std::string error;
    auto frame = DecodeEngineFrame(message, error);
    if (!frame) return Violation(error, message);
    switch (frame->type) {
        case EnginePacketType::Open: {
            // The handshake is accepted once per link, and pings and messages before it are
            // violations.
            if (engineOpen_) return Violation("a second Engine.IO handshake", message);
            auto hs = DecodeOpen(frame->data, error);
            if (!hs) return Violation(error, message);
            engineOpen_ = true;
            // Must be stored before ArmPing, which reads its interval and time-out.
            handshake_ = *hs;
            ArmPing();
            // Asks for the namespace; nsConnected_ stays false until the server's Connect packet
            // answers.
            SendFrame(EncodeConnect());
            return;
        }
        case EnginePacketType::Ping:
            if (!engineOpen_) return Violation("a ping before the handshake", message);
            ArmPing();
            SendFrame(EncodePong());
            return;
        case EnginePacketType::Close:
            return Abort(CloseKind::Lost, "transport close");
        case EnginePacketType::Message:
            if (!engineOpen_) return Violation("a message before the handshake", message);
            // A server that floods events while the inbox is full: not even worth reading.
            if (nsConnected_ && !frame->data.empty() && frame->data[0] == '2' && inbox_.Full(message.size()))
                return DropEvent();
            // Packets other than events come this far even with a full inbox, since the state of
            // the connection depends on them.
            return HandleSocketPacket(frame->data, message);
        case EnginePacketType::Pong:
        case EnginePacketType::Upgrade:
        case EnginePacketType::Noop:
            return;
    }
}

void ClientProtocol::HandleSocketPacket(std::string_view data, std::string_view message) {
    // Message is the whole frame around data; it serves only for log excerpts and for the weight
    // of an event.
    SocketPacketResult r = DecodeSocketPacket(data, *liveEncoder_);
    if (!r.ok) return Violation(r.error, message);
    if (r.packet.nsp != "/") return;  // only the root namespace is joined
    switch (r.packet.type) {
        case SocketPacketType::Connect: {
            // A repeated Connect is ignored, otherwise the game would be told twice of one
            // connection.
            if (nsConnected_) return;
            nsConnected_ = true;
            driver_->CancelTimer(ProtocolTimer::Connect);
            Incoming item(Incoming::Kind::Connect);
            // This and the attempt count must be read before everConnected_ is set and the backoff
            // is reset below.
            item.reconnection = everConnected_;
            item.reconnectAttempts = backoff_.attempts();
            item.packet = std::move(r.packet);
            everConnected_ = true;
            backoff_.Reset();
            // The return is announced only if the loss was, so the two log lines come in pairs.
            if (outage_ && outageLogged_) PostLog(LogType::Log, "Socket.IO: connected to " + url_ + " again");
            outage_ = outageLogged_ = false;
            outbox_.SetLinkUp(true);
            SetState(ManagerState::Open);
            // Pushed after the state is set, so whoever takes the item can already read the state
            // as Open.
            inbox_.Push(std::move(item));
            Flush();
            return;
        }
        case SocketPacketType::ConnectError: {
            // The payload need not be JSON: a discarded value is no object and falls back to the
            // general text. {"message":"bad token"} gives "bad token".
            Json j = ParseBoundedJsonOrDiscard(r.packet.payload);
            std::string msg = j.is_object() && j.contains("message") && j["message"].is_string()
                                  ? j["message"].get<std::string>()
                                  : std::string("connection refused");
            return Abort(CloseKind::Lost, "the server refused the socket (" + LogText::Excerpt(msg) + ")");
        }
        case SocketPacketType::Disconnect:
            // Set before the abort, because LinkDown reads it to decide against reconnecting.
            serverKicked_ = true;
            return Abort(CloseKind::Lost, "io server disconnect");
        case SocketPacketType::Event: {
            if (!nsConnected_) {
                // Warns at most once per link; later early events are dropped silently.
                if (!earlyWarned_ && earlyLog_.Allow())
                    PostLog(LogType::Warning,
                            "Socket.IO: " + url_ + " sent the event " + LogText::Excerpt(r.packet.name) +
                                " before accepting the socket; dropped" + earlyLog_.LeftOutNote());
                earlyWarned_ = true;
                return;
            }
            Incoming item(Incoming::Kind::Event);
            // Weighed before the arguments are moved out of r two lines below.
            item.weight = EventWeight(message.size(), r.args);
            item.packet = std::move(r.packet);
            item.args = std::move(r.args);
            if (!inbox_.PushEvent(item)) DropEvent();
            return;
        }
        default:
            return;  // acks: this client asks for none
    }
}

// Message is empty for refusals of the WebSocket layer, which come without a frame to quote. The
// log is rate-limited, but the Error event is posted each time.
void ClientProtocol::ReportViolation(const std::string& what, std::optional<std::string_view> message) {
    if (violationLog_.Allow())
        PostLog(LogType::Error, "Socket.IO: " + what + " from " + url_ +
                                    (message ? ": " + FrameExcerpt(*message) : std::string()) +
                                    "; closing and reconnecting" + violationLog_.LeftOutNote());
    PostBuiltin(Incoming::Kind::Error, SocketPacketType::ConnectError, what);
}

void ClientProtocol::DropEvent() {
    // Counts drops whose warning is held back too, so the logged number is the total so far.
    ++dropped_;
    if (dropLog_.Allow())
        PostLog(LogType::Warning, "Socket.IO: " + url_ + " sends events faster than the game takes them; " +
                                      std::to_string(dropped_) + " dropped so far");
}

void ClientProtocol::Violation(const std::string& what, std::string_view message) {
    ReportViolation(what, message);
    // The marker reason keeps LinkDown from reporting the same violation again.
    if (link_) Abort(CloseKind::Violation, kParseError);
}

void ClientProtocol::PostLog(LogType type, std::string text) {
    Incoming item(Incoming::Kind::Log);
    item.logType = type;
    item.text = std::move(text);
    // Log lines travel through the inbox like events do, instead of being written from here.
    inbox_.Push(std::move(item));
}

void ClientProtocol::PostBuiltin(Incoming::Kind kind, SocketPacketType type, std::string arg) {
    Incoming item{kind};
    item.packet.type = type;
    // The text becomes the event's only argument.
    item.args.emplace_back(std::move(arg));
    inbox_.Push(std::move(item));
}

}  // namespace Engine::Net
