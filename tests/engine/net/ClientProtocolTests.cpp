// The protocol logic on a scripted driver: no sockets, no threads, every report and timer given by
// the test, as a platform's driver would give them.
#include <gtest/gtest.h>
#include <map>
#include "engine/core/threads/MainThread.h"
#include "engine/net/ClientProtocol.h"
#include "tests/support/EngineFixture.h"

namespace Engine::Net {
namespace {

using namespace std::chrono_literals;

// Records what the protocol asks for instead of doing it. Opening a link or arming a timer has no
// further effect, so a test must itself report the link's progress and each timer's expiry.
struct ScriptedDriver : ProtocolDriver {
    std::vector<std::string> calls;  // "open <target>", "send <frame>", "close", "abort"
    // The timers now armed, each with the last duration given. An expiry reported by a test does
    // not remove the entry; StartTimer and CancelTimer alone change the map.
    std::map<ProtocolTimer, std::chrono::microseconds> armed;
    std::deque<std::string> unwritten;

    // Runs the work at once, so its effects are in place when the call returns and tests can check
    // them without waiting.
    void Post(std::function<void()> work) override { work(); }
    bool OwnThread() const override { return false; }
    void Stop() override {}
    void OpenLink(const std::string& target) override { calls.push_back("open " + target); }
    void SendText(std::string frame) override { calls.push_back("send " + frame); }
    std::size_t Queued() const override { return 0; }
    void CloseLink() override { calls.push_back("close"); }
    std::deque<std::string> AbortLink() override {
        calls.push_back("abort");
        // Hands over the unwritten frames and leaves none, so a second abort would not return the
        // same frames again.
        return std::exchange(unwritten, {});
    }
    void StartTimer(ProtocolTimer t, std::chrono::microseconds d) override { armed[t] = d; }
    void CancelTimer(ProtocolTimer t) override { armed.erase(t); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// One protocol with its shared pieces, on a scripted driver.
struct Rig {
    // The protocol works on the rig's own shared state and queues, which is why tests can push to
    // the outbox and read the state directly. It is declared last, so it is built after them and
    // destroyed before them.
    Rig()
        : inbox({100, 1 << 20}, [] {}),
          protocol("http://h:1/socket.io/", *ParseEndpoint("http://h:1/socket.io/"), options, shared, outbox,
                   inbox) {
        shared.encoder = std::make_shared<DefaultJsonEncoder>();
        protocol.SetDriver(&driver);
    }
    std::vector<Incoming> Delivered() {
        bool more = false;
        return inbox.Take(SIZE_MAX, SIZE_MAX, more);
    }
    // Follows the order of a real connection: the link opens, the Engine.IO handshake arrives,
    // then the server accepts the namespace.
    void Connect() {
        protocol.Open();
        protocol.LinkOpened();
        protocol.LinkMessage(R"(0{"sid":"e1","pingInterval":100,"pingTimeout":50})", false);
        protocol.LinkMessage(R"(40{"sid":"s1"})", false);
    }

    SocketOptions options;
    ClientShared shared;
    EmitQueue outbox{10};
    Inbox inbox;
    ScriptedDriver driver;
    ClientProtocol protocol;
};

class ClientProtocolTests : public ::testing::Test, protected Rig {};

TEST_F(ClientProtocolTests, HandshakeJoinsTheNamespaceArmsThePingAndSendsWhatWaited) {
    // Pushed before a link exists. The exact list of calls below shows that it goes out after the
    // namespace CONNECT, not before.
    outbox.Push("42[\"early\"]");
    Connect();
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"open /socket.io/?EIO=4&transport=websocket", "send 40",
                                                      "send 42[\"early\"]"}));
    // 100 ms of ping interval plus 50 ms of timeout, both from the handshake in Connect.
    EXPECT_EQ(driver.armed.at(ProtocolTimer::Ping), 150ms);
    EXPECT_FALSE(driver.armed.count(ProtocolTimer::Connect));
    auto items = Delivered();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, Incoming::Kind::Connect);
    EXPECT_EQ(items[0].packet.sid, "s1");
    EXPECT_EQ(shared.state, ManagerState::Open);

    protocol.LinkMessage("2", false);
    EXPECT_EQ(driver.calls.back(), "send 3");
}

TEST_F(ClientProtocolTests, AMissedPingAbortsAndSchedulesAReconnectionThatOpensANewLink) {
    Connect();
    driver.unwritten = {"42[\"lost\"]", "3"};
    protocol.TimerExpired(ProtocolTimer::Ping);
    EXPECT_EQ(driver.calls.back(), "abort");
    EXPECT_EQ(outbox.Pending(), 1u) << "the unwritten event waits again; the pong does not";
    EXPECT_TRUE(driver.armed.count(ProtocolTimer::Reconnect));
    EXPECT_EQ(shared.state, ManagerState::Reconnecting);
    protocol.TimerExpired(ProtocolTimer::Reconnect);
    // One open from Connect and one from the expired reconnection timer.
    EXPECT_EQ(driver.Count("open /socket.io/?EIO=4&transport=websocket"), 2);
}

// Close from the component, then again from the manager's destruction, in either order and
// before the server accepted the socket: the link gets one graceful close.
TEST(ClientProtocolCloseTests, CloseAndShutdownInAnyOrderCloseTheLinkOnce) {
    for (bool shutdownFirst : {false, true}) {
        SCOPED_TRACE(shutdownFirst);
        // A new rig for each order, so the second run does not start already shut down.
        Rig rig;
        rig.protocol.Open();  // a link opening; no namespace CONNECT yet
        if (shutdownFirst) rig.protocol.Shutdown();
        rig.protocol.Close();
        rig.protocol.Close();
        if (!shutdownFirst) rig.protocol.Shutdown();
        EXPECT_EQ(rig.driver.Count("close"), 1);
        EXPECT_TRUE(rig.driver.armed.count(ProtocolTimer::Shutdown));
        rig.protocol.LinkClosed(CloseKind::Requested, "io client disconnect", {});
        EXPECT_TRUE(rig.driver.armed.empty());
        // The count stays at the one open made at the top of the loop.
        rig.protocol.Open();
        EXPECT_EQ(rig.driver.Count("open /socket.io/?EIO=4&transport=websocket"), 1) << "shut down for good";
    }
}

}  // namespace
}  // namespace Engine::Net
