/*
 * Joins the Socket.IO protocol to one Transport and a set of Asio timers, driven by a single
 * io_context on its own thread. Calls from the protocol go down to the transport, whose callbacks
 * come back as link reports. An empty transport_ means no link, and sending, closing and aborting
 * then do nothing. Other threads reach the protocol through Post.
 */
#include "engine/net/desktop/AsioDriver.h"

#include <boost/asio/post.hpp>
#include "engine/net/ClientProtocol.h"

namespace Engine::Net {

namespace asio = boost::asio;

AsioDriver::AsioDriver(ClientProtocol& protocol, const Endpoint& endpoint, std::size_t maxMessageBytes)
    : protocol_(protocol),
      endpoint_(endpoint),
      maxMessageBytes_(maxMessageBytes),
      work_(asio::make_work_guard(io_)) {
    if (endpoint_.secure) {
        tls_.emplace(asio::ssl::context::tls_client);
        tls_->set_default_verify_paths();
    }
    timers_.reserve(kProtocolTimerCount);
    for (int i = 0; i < kProtocolTimerCount; ++i) timers_.emplace_back(io_);
    // Started last, as the new thread may use the members set up above at once. The work guard
    // keeps run() from returning while nothing is queued.
    thread_ = std::thread([this] { io_.run(); });
}

AsioDriver::~AsioDriver() {
    Stop();
}

void AsioDriver::Post(std::function<void()> work) {
    asio::post(io_, std::move(work));
}

void AsioDriver::Stop() {
    // Makes a second Stop, such as the destructor's after an explicit one, do nothing.
    if (!thread_.joinable()) return;
    // The protocol's Shutdown is queued ahead of this: once its close has ended and its timers
    // are cancelled, the io_context runs out of work and the thread returns.
    work_.reset();
    thread_.join();
}

void AsioDriver::OpenLink(const std::string& target) {
    Transport::Callbacks cb;
    cb.onOpen = [this] { protocol_.LinkOpened(); };
    cb.onMessage = [this](std::string_view message, bool binary) { protocol_.LinkMessage(message, binary); };
    cb.onDrained = [this] { protocol_.LinkDrained(); };
    cb.onClosed = [this](CloseKind kind, std::string reason, std::deque<std::string> unsent) {
        // Cleared first, so that the protocol finds no link during LinkClosed and a link it opens
        // from there is not wiped afterwards.
        transport_.reset();
        protocol_.LinkClosed(kind, std::move(reason), std::move(unsent));
    };
    transport_ = Transport::Create(io_, tls_ ? &*tls_ : nullptr, endpoint_, maxMessageBytes_, std::move(cb));
    transport_->Start(target);
}

void AsioDriver::SendText(std::string frame) {
    if (transport_) transport_->Send(std::move(frame));
}

std::size_t AsioDriver::Queued() const {
    return transport_ ? transport_->Queued() : 0;
}

void AsioDriver::CloseLink() {
    if (transport_) transport_->Close();
}

std::deque<std::string> AsioDriver::AbortLink() {
    if (!transport_) return {};
    auto transport = std::move(transport_);
    return transport->Abort();
}

void AsioDriver::StartTimer(ProtocolTimer which, std::chrono::microseconds delay) {
    Timer& t = timers_[static_cast<int>(which)];
    std::uint64_t arming = ++t.arming;
    t.timer.expires_after(delay);
    t.timer.async_wait([this, which, arming](boost::system::error_code ec) {
        // Cancelling cannot recall an expiry already queued without an error: armed as 1 and
        // restarted as 2, the first handler finds 1 != 2 and returns.
        if (ec || arming != timers_[static_cast<int>(which)].arming) return;
        protocol_.TimerExpired(which);
    });
}

void AsioDriver::CancelTimer(ProtocolTimer which) {
    Timer& t = timers_[static_cast<int>(which)];
    ++t.arming;
    t.timer.cancel();
}

std::unique_ptr<ProtocolDriver> CreateProtocolDriver(ClientProtocol& protocol, const Endpoint& endpoint,
                                                     std::size_t maxMessageBytes) {
    return std::make_unique<AsioDriver>(protocol, endpoint, maxMessageBytes);
}

}  // namespace Engine::Net
