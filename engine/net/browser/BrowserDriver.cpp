/*
 * Runs the protocol over the browser's WebSocket and timeouts, all on the browser's event loop.
 * The C callbacks receive the driver as user data and call its methods, which ignore events of a
 * socket other than the current one and report the rest to the protocol. socket_ is 0 while there
 * is no link, and closing_ tells a requested close from a lost link. A failed opening and the
 * drain checks go through timeouts, so the protocol is not called back from inside its own call.
 */
#include "engine/net/browser/BrowserDriver.h"

#include <emscripten/eventloop.h>
#include <emscripten/websocket.h>
#include "engine/net/ClientProtocol.h"

namespace Engine::Net {

namespace {
BrowserDriver* DriverOf(void* userData) {
    return static_cast<BrowserDriver*>(userData);
}

EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent* e, void* userData) {
    DriverOf(userData)->Opened(e->socket);
    return EM_TRUE;
}
// For the text "abc" numBytes is 4 and 3 bytes are passed on; a binary message keeps its full
// size.
EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* userData) {
    // Text arrives with a terminating zero that is not part of the message.
    std::size_t bytes = e->isText && e->numBytes > 0 ? e->numBytes - 1 : e->numBytes;
    DriverOf(userData)->Message(e->socket, reinterpret_cast<const char*>(e->data), bytes, e->isText);
    return EM_TRUE;
}
EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* userData) {
    DriverOf(userData)->Closed(e->socket, e->code, e->wasClean);
    return EM_TRUE;
}
// The close event that follows an error tells the same; only it is reported.
EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void*) {
    return EM_TRUE;
}
}  // namespace

BrowserDriver::BrowserDriver(ClientProtocol& protocol, const Endpoint& endpoint, std::size_t maxMessageBytes)
    : protocol_(protocol), endpoint_(endpoint), maxMessageBytes_(maxMessageBytes) {
    // A timeout callback gets a single pointer, so each slot holds both the driver and the timer
    // it stands for. The browser is given the slot's address, so the driver must stay where it is
    // while a timer is armed. An id of 0 means not armed.
    for (int i = 0; i < kProtocolTimerCount; ++i) timers_[i] = {this, static_cast<ProtocolTimer>(i), 0};
}

BrowserDriver::~BrowserDriver() {
    Stop();
}

void BrowserDriver::Stop() {
    // The destructor calls Stop again; by then the ids are 0 and nothing happens twice.
    Forget();
    for (int i = 0; i < kProtocolTimerCount; ++i) CancelTimer(static_cast<ProtocolTimer>(i));
}

std::string BrowserDriver::Url(const std::string& target) const {
    // A colon in the host marks an IPv6 address, which needs brackets so that its own colons are
    // not confused with the one before the port.
    bool ipv6 = endpoint_.host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + endpoint_.host + "]" : endpoint_.host;
    return std::string(endpoint_.secure ? "wss://" : "ws://") + host + ":" + endpoint_.port + target;
}

void BrowserDriver::OpenLink(const std::string& target) {
    std::string url = Url(target);
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    // Points into the local string, which must live until the socket has been created.
    attributes.url = url.c_str();
    attributes.protocols = nullptr;
    attributes.createOnMainThread = EM_TRUE;
    // Forget leaves this flag as it was, so a link aborted while closing would otherwise make the
    // next one look as if its close had been requested.
    closing_ = false;
    EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        // No WebSocket at all (a malformed address, a page that may not connect): reported from
        // the browser's loop, as a lost link.
        failTimer_ = emscripten_set_timeout(
            [](void* userData) { DriverOf(userData)->FailedToOpen(); }, 0, this);
        return;
    }
    socket_ = socket;
    // Setting the callbacks after creation is early enough, because the browser delivers events
    // only once control is back in its loop.
    emscripten_websocket_set_onopen_callback(socket, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket, this, OnMessage);
    emscripten_websocket_set_onclose_callback(socket, this, OnClose);
    emscripten_websocket_set_onerror_callback(socket, this, OnError);
}

void BrowserDriver::SendText(std::string frame) {
    if (!socket_) return;
    emscripten_websocket_send_utf8_text(socket_, frame.c_str());
    ++unconfirmed_;
    // One timeout serves a whole burst: further frames sent before it runs only raise the count.
    if (!drainTimer_)
        drainTimer_ = emscripten_set_timeout([](void* userData) { DriverOf(userData)->CheckDrained(); }, 0, this);
}

// The browser says only how much it still holds: asked again every few milliseconds until none.
void BrowserDriver::CheckDrained() {
    drainTimer_ = 0;
    if (!socket_) return;
    unsigned long long buffered = 0;
    emscripten_websocket_get_buffered_amount(socket_, &buffered);
    if (buffered > 0) {
        drainTimer_ = emscripten_set_timeout([](void* userData) { DriverOf(userData)->CheckDrained(); }, 4, this);
        return;
    }
    // Cleared before the report, since the protocol may send again from LinkDrained and those
    // frames must be counted afresh.
    unconfirmed_ = 0;
    protocol_.LinkDrained();
}

void BrowserDriver::CloseLink() {
    if (!socket_ || closing_) return;
    // socket_ stays set, so the close event still passes the test in Closed and is reported as
    // Requested.
    closing_ = true;
    emscripten_websocket_close(socket_, 1000, "");
}

std::deque<std::string> BrowserDriver::AbortLink() {
    // The answer is empty because each frame went to the browser in SendText and no copy is kept
    // here.
    Forget();
    return {};
}

void BrowserDriver::Forget() {
    for (long* timer : {&failTimer_, &drainTimer_}) {
        if (*timer) emscripten_clear_timeout(*timer);
        *timer = 0;
    }
    unconfirmed_ = 0;
    if (!socket_) return;
    int socket = socket_;
    // Cleared before the close, so a late event for this socket no longer matches the current
    // link. A close already under way is not asked for again.
    socket_ = 0;
    if (!closing_) emscripten_websocket_close(socket, 1000, "");
    emscripten_websocket_delete(socket);  // its callbacks are gone with it
}

void BrowserDriver::StartTimer(ProtocolTimer which, std::chrono::microseconds delay) {
    CancelTimer(which);
    TimerSlot& slot = timers_[static_cast<int>(which)];
    // The fraction is kept: 1500 microseconds become 1.5 milliseconds.
    double ms = static_cast<double>(delay.count()) / 1000.0;
    slot.id = emscripten_set_timeout(
        [](void* userData) {
            auto* s = static_cast<TimerSlot*>(userData);
            // Cleared before the protocol hears of it, because it may arm the same timer again;
            // clearing afterwards would lose the new id.
            s->id = 0;
            s->driver->TimerFired(s->which);
        },
        ms < 0 ? 0 : ms, &slot);
}

void BrowserDriver::CancelTimer(ProtocolTimer which) {
    TimerSlot& slot = timers_[static_cast<int>(which)];
    if (slot.id) emscripten_clear_timeout(slot.id);
    slot.id = 0;
}

void BrowserDriver::TimerFired(ProtocolTimer which) {
    protocol_.TimerExpired(which);
}

void BrowserDriver::Opened(int socket) {
    if (socket != socket_) return;
    protocol_.LinkOpened();
}

void BrowserDriver::Message(int socket, const char* data, std::size_t bytes, bool text) {
    if (socket != socket_) return;
    if (bytes > maxMessageBytes_) {
        // The link is dropped before the report, so its own close event cannot bring a second
        // LinkClosed. A message of exactly the limit still passes.
        Forget();
        protocol_.LinkClosed(CloseKind::Violation, "a message of " + std::to_string(bytes) + " bytes, beyond the limit",
                             {});
        return;
    }
    // The view refers to the browser's buffer, which is good only during this callback.
    protocol_.LinkMessage(std::string_view(data, bytes), !text);
}

void BrowserDriver::Closed(int socket, unsigned short code, bool clean) {
    if (socket != socket_) return;
    // Read before the reset below. The driver is back to having no link before LinkClosed is
    // called, and touches none of its members afterwards.
    bool requested = closing_;
    socket_ = 0;
    closing_ = false;
    if (drainTimer_) emscripten_clear_timeout(drainTimer_);
    drainTimer_ = 0;
    unconfirmed_ = 0;
    emscripten_websocket_delete(socket);
    std::string reason = "the WebSocket closed (code " + std::to_string(code) + (clean ? ")" : ", not cleanly)");
    protocol_.LinkClosed(requested ? CloseKind::Requested : CloseKind::Lost, std::move(reason), {});
}

void BrowserDriver::FailedToOpen() {
    // The timeout has fired, so its id must not be left for Forget to clear.
    failTimer_ = 0;
    protocol_.LinkClosed(CloseKind::Lost, "the browser refused to open a WebSocket", {});
}

std::unique_ptr<ProtocolDriver> CreateProtocolDriver(ClientProtocol& protocol, const Endpoint& endpoint,
                                                     std::size_t maxMessageBytes) {
    return std::make_unique<BrowserDriver>(protocol, endpoint, maxMessageBytes);
}

}  // namespace Engine::Net
