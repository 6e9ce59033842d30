#pragma once
// The desktop driver of the Socket.IO client (see ProtocolDriver.h): the protocol runs on an I/O
// thread of its own, over a Boost.Asio io_context, with Boost.Beast WebSocket transports (plain
// or TLS) and Asio timers. Posts from the main thread are queued on the io_context.
//
// Threads: constructed and stopped on the main thread; everything else on the I/O thread. Stop
// lets the protocol's graceful close run, then joins the thread once no work is left.
#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include "engine/net/ProtocolDriver.h"
#include "engine/net/desktop/Transport.h"

namespace Engine::Net {

class AsioDriver final : public ProtocolDriver {
public:
    AsioDriver(ClientProtocol& protocol, const Endpoint& endpoint, std::size_t maxMessageBytes);
    ~AsioDriver() override;

    void Post(std::function<void()> work) override;
    bool OwnThread() const override { return true; }
    void Stop() override;

    void OpenLink(const std::string& target) override;
    void SendText(std::string frame) override;
    std::size_t Queued() const override;
    void CloseLink() override;
    std::deque<std::string> AbortLink() override;
    void StartTimer(ProtocolTimer timer, std::chrono::microseconds delay) override;
    void CancelTimer(ProtocolTimer timer) override;

private:
    struct Timer {
        explicit Timer(boost::asio::io_context& io) : timer(io) {}
        boost::asio::steady_timer timer;
        std::uint64_t arming = 0;  // raised by every start and cancel: a stale expiry is ignored
    };

    ClientProtocol& protocol_;
    const Endpoint endpoint_;
    const std::size_t maxMessageBytes_;
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::optional<boost::asio::ssl::context> tls_;
    std::vector<Timer> timers_;
    std::shared_ptr<Transport> transport_;
    std::thread thread_;
};

}  // namespace Engine::Net
