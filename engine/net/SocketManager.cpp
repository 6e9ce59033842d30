/*
 * Joins the main-thread interface to the protocol, which runs on the driver's thread. An emit is
 * encoded at once and pushed into the outbox, and a post wakes the protocol when needed. What the
 * protocol reports comes back through the inbox, whose callback posts a drain to the main thread,
 * where Deliver turns each item into socket state, listener calls or log lines. State, query and
 * encoder sit in one block with a mutex. If the address does not parse there is no protocol or
 * driver: commands do nothing, while emits still go into the outbox.
 */
#include "engine/net/SocketManager.h"

#include <exception>
#include <optional>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/threads/MainThread.h"
#include "engine/net/ClientProtocol.h"
#include "engine/net/EmitQueue.h"
#include "engine/net/Inbox.h"
#include "engine/net/ProtocolDriver.h"

namespace Engine::Net {

struct SocketManager::Impl : std::enable_shared_from_this<SocketManager::Impl> {
    // Members are initialised in the order of their declaration, so url must stay before endpoint,
    // and options before outbox and inbox, which read it.
    Impl(SocketManager& owner, std::string address, SocketOptions opts, std::shared_ptr<IJsonEncoder> enc)
        : url(std::move(address)),
          endpoint(ParseEndpoint(url)),
          options(std::move(opts)),
          socket(owner),
          outbox(options.maxBufferedEmits),
          inbox({options.maxQueuedEvents, options.maxQueuedEventBytes}, [this] { PostDrain(); }) {
        shared.query = options.query;
        shared.encoder = enc ? std::move(enc) : std::make_shared<DefaultJsonEncoder>();
        if (!endpoint) return;
        protocol = std::make_unique<ClientProtocol>(url, *endpoint, options, shared, outbox, inbox);
        driver = CreateProtocolDriver(*protocol, *endpoint, options.maxMessageBytes);
        // The two need each other: the driver is built with the protocol, which learns of the
        // driver only here. Commands are first posted after this constructor has returned.
        protocol->SetDriver(driver.get());
    }

    const std::string url;
    const std::optional<Endpoint> endpoint;
    const SocketOptions options;
    Socket socket;                // main thread
    bool alive = true;            // main thread: false once the owner is gone
    bool overflowWarned = false;  // main thread

    ClientShared shared;
    EmitQueue outbox;
    Inbox inbox;
    std::unique_ptr<ClientProtocol> protocol;  // declared before the driver, which goes first
    std::unique_ptr<ProtocolDriver> driver;

    void PostDrain() {
        // The reference is weak, so a drain still waiting when the manager goes away does nothing
        // and does not keep the Impl alive.
        MainThread::Post([weak = weak_from_this()] {
            if (auto self = weak.lock()) self->Drain();
        });
    }

    // One frame's share of the inbox; what is left waits for the next frame's drain.
    void Drain() {
        // With the default limits, 150 small events take three frames: 64, 64 and 22.
        bool more = false;
        std::vector<Incoming> batch =
            inbox.Take(options.maxEventsPerFrame, options.maxEventBytesPerFrame, more);
        // Holding a reference lets a handler destroy the owner mid-batch; `alive` stops the rest.
        auto keep = shared_from_this();
        for (Incoming& item : batch) {
            if (!alive) return;
            Deliver(item);
        }
        if (more && alive) PostDrain();
    }

    void Deliver(Incoming& item) {
        switch (item.kind) {
            case Incoming::Kind::Connect:
                // Set before the dispatch, so that a Connect handler already sees IsConnected()
                // and the new Id().
                socket.SetConnected(true, item.packet.sid);
                // Allows one new overflow warning after each successful connection.
                overflowWarned = false;
                socket.Dispatch(SocketEventType::Connect, item.packet, item.args);
                // The Connect handler may have destroyed the manager, so alive is tested again.
                if (item.reconnection && alive)
                    socket.Dispatch(std::string("reconnect"), item.packet,
                                    JsonList{Json(item.reconnectAttempts)});
                return;
            case Incoming::Kind::Disconnect:
                socket.SetConnected(false, {});
                socket.Dispatch(SocketEventType::Disconnect, item.packet, item.args);
                return;
            case Incoming::Kind::Error:
                socket.Dispatch(SocketEventType::Error, item.packet, item.args);
                return;
            case Incoming::Kind::Event:
                socket.Dispatch(item.packet.name, item.packet, item.args);
                return;
            case Incoming::Kind::Log:
                if (item.logType == LogType::Error)
                    Debug::LogError(item.text);
                else if (item.logType == LogType::Warning)
                    Debug::LogWarning(item.text);
                else
                    Debug::Log(item.text);
                return;
        }
    }

    void Enqueue(std::string frame) {
        EmitQueue::PushResult r = outbox.Push(std::move(frame));
        // The post carries no data, because the frame is already in the outbox; it is made only
        // when the push asks for it.
        if (r.wake && driver) driver->Post([p = protocol.get()] { p->EmitsQueued(); });
        if (r.dropped && !overflowWarned) {
            overflowWarned = true;
            Debug::LogWarning("Socket.IO: more than " + std::to_string(outbox.maxWaiting()) +
                              " emits wait for " + url + "; the oldest are dropped");
        }
    }

    void Post(void (ClientProtocol::*command)()) {
        // The raw pointer holds for as long as posted work can run, because the destructor stops
        // and frees the driver before the protocol goes.
        if (driver) driver->Post([p = protocol.get(), command] { (p->*command)(); });
    }
};

SocketManager::SocketManager(std::string url, SocketOptions options, std::shared_ptr<IJsonEncoder> encoder)
    : impl_(std::make_shared<Impl>(*this, std::move(url), std::move(options), std::move(encoder))) {
    if (!impl_->endpoint) Debug::LogError("Socket.IO: not a server address: " + LogText::Excerpt(impl_->url));
    if (impl_->options.autoConnect) Open();
}

// The order matters. Listeners are silenced first, so nothing reaches game code during the close.
// Shutdown is posted before Stop, which lets it finish, and the driver is freed while the protocol
// it refers to still exists. If a handler destroys the manager, the Drain further up the stack
// keeps the Impl alive until it returns.
SocketManager::~SocketManager() {
    Impl* impl = impl_.get();
    impl->alive = false;
    impl->socket.Retire();
    if (!impl->driver) return;
    // A graceful close gets a short while; then the driver stops whatever is left.
    impl->Post(&ClientProtocol::Shutdown);
    impl->driver->Stop();
    impl->driver.reset();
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
    std::lock_guard lock(impl_->shared.m);
    return impl_->shared.state;
}

void SocketManager::Open() {
    if (!impl_->endpoint) return;
    {
        std::lock_guard lock(impl_->shared.m);
        // Test and change happen under one lock, and the state moves here rather than when the
        // protocol runs the command, so a second Open() right after the first posts nothing.
        if (impl_->shared.state != ManagerState::Closed) return;
        impl_->shared.state = ManagerState::Opening;
    }
    // Posted outside the lock: a driver on the main thread may run the command at once, and a
    // command that takes the same mutex would then block itself.
    impl_->Post(&ClientProtocol::Open);
}

void SocketManager::Close() {
    {
        std::lock_guard lock(impl_->shared.m);
        if (impl_->shared.state == ManagerState::Closed) return;
        // State() answers Closed from here on, even while the protocol is still closing the link.
        // An Open() straight afterwards is accepted, and its command runs after this one.
        impl_->shared.state = ManagerState::Closed;
    }
    impl_->Post(&ClientProtocol::Close);
}

void SocketManager::SetQuery(QueryList query) {
    std::lock_guard lock(impl_->shared.m);
    impl_->shared.query = std::move(query);
}

QueryList SocketManager::Query() const {
    std::lock_guard lock(impl_->shared.m);
    return impl_->shared.query;
}

void SocketManager::SetEncoder(std::shared_ptr<IJsonEncoder> encoder) {
    std::lock_guard lock(impl_->shared.m);
    impl_->shared.encoder = encoder ? std::move(encoder) : std::make_shared<DefaultJsonEncoder>();
}

std::shared_ptr<IJsonEncoder> SocketManager::Encoder() const {
    return impl_->shared.encoder;
}

// Without a driver, or with one that shares the main thread, the time-out is ignored and the
// answer is whether the outbox is empty right now.
bool SocketManager::WaitForSent(std::chrono::milliseconds timeout) {
    // Where the protocol shares the main thread, waiting here would only hold it up.
    if (!impl_->driver || !impl_->driver->OwnThread()) return impl_->outbox.Pending() == 0;
    return impl_->outbox.WaitSent(timeout);
}

std::size_t SocketManager::PendingEmits() const {
    return impl_->outbox.Pending();
}

void SocketManager::Send(std::string_view name, JsonList args) {
    std::string frame;
    try {
        // Encoding happens in the caller's thread, before anything is queued, so an event whose
        // encoding throws is logged and left out without touching the emits already waiting.
        frame = EncodeEvent(*impl_->shared.encoder, name, args);
    } catch (const std::exception& e) {
        Debug::LogError("Socket.IO: cannot encode the event " + LogText::Excerpt(name) + ": " + e.what());
        return;
    }
    impl_->Enqueue(std::move(frame));
}

}  // namespace Engine::Net
