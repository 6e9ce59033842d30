#pragma once
// The browser driver of the Socket.IO client (see ProtocolDriver.h): the protocol runs on the
// main thread, the page's only one, over the browser's WebSocket (emscripten's WebSocket API)
// and its timers (emscripten_set_timeout). Reports reach the protocol from the browser's own
// callbacks, never from inside a call the protocol makes; a report due at once (a WebSocket that
// cannot even be made) comes from a zero-delay timer.
//
// The browser writes what it is given by itself; Queued() answers the frames given since the
// browser last had nothing left to write (bufferedAmount 0), and LinkDrained follows, from a
// browser callback, once it has none again. A link that ends hands back no unwritten frames, as
// the browser does not tell which ones it had not sent. Messages longer than the limit close the
// link as a violation. Stop cannot wait in a browser: the graceful close the protocol asked for goes on in
// the browser after it, and nothing reaches the protocol any more.
#include <array>
#include <string>
#include "engine/net/ProtocolDriver.h"

namespace Engine::Net {

class BrowserDriver final : public ProtocolDriver {
public:
    BrowserDriver(ClientProtocol& protocol, const Endpoint& endpoint, std::size_t maxMessageBytes);
    ~BrowserDriver() override;

    void Post(std::function<void()> work) override { work(); }
    bool OwnThread() const override { return false; }
    void Stop() override;

    void OpenLink(const std::string& target) override;
    void SendText(std::string frame) override;
    std::size_t Queued() const override { return unconfirmed_; }
    void CloseLink() override;
    std::deque<std::string> AbortLink() override;
    void StartTimer(ProtocolTimer timer, std::chrono::microseconds delay) override;
    void CancelTimer(ProtocolTimer timer) override;

    // Browser callbacks (C linkage trampolines call these).
    void Opened(int socket);
    void Message(int socket, const char* data, std::size_t bytes, bool text);
    void Closed(int socket, unsigned short code, bool clean);
    void FailedToOpen();
    void TimerFired(ProtocolTimer timer);
    void CheckDrained();

private:
    struct TimerSlot {
        BrowserDriver* driver = nullptr;
        ProtocolTimer which = ProtocolTimer::Connect;
        long id = 0;  // the browser's timeout id while armed, 0 otherwise
    };
    void Forget();  // drops the link: no callback of it reaches the protocol any more
    std::string Url(const std::string& target) const;

    ClientProtocol& protocol_;
    const Endpoint endpoint_;
    const std::size_t maxMessageBytes_;
    int socket_ = 0;  // the open link's socket, 0 without one
    bool closing_ = false;
    long failTimer_ = 0;
    std::size_t unconfirmed_ = 0;  // frames given since the browser last had nothing to write
    long drainTimer_ = 0;
    std::array<TimerSlot, kProtocolTimerCount> timers_{};
};

}  // namespace Engine::Net
