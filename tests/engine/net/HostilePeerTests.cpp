/*
 * Runs the socket client against a scripted peer that breaks the protocol or falls silent, and
 * checks that the client reports the fault, drops the link and comes back. One peer serves the
 * whole suite, and each connection chooses its behaviour through the mode query parameter. Client
 * events are handled while the test pumps the main-thread queue.
 */
#include <gtest/gtest.h>
#include "engine/net/SocketManager.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SessionServer.h"

namespace Engine::Net {
namespace {

using namespace std::chrono_literals;
using NetTest::PumpUntil;
using TestSupport::SessionServer;

class HostilePeerTests : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        peer = new SessionServer(
            {.script = "hostile.js", .args = {"--ping-interval", "100", "--ping-timeout", "100"}});
        peer->Start();
    }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }
    // The errors are expected here, so they are kept off stderr; TearDown turns the echo back on
    // for later tests in the same process.
    void SetUp() override { Debug::SetEchoToStderr(false); }
    void TearDown() override { Debug::SetEchoToStderr(true); }

    static SessionServer* peer;
};
SessionServer* HostilePeerTests::peer = nullptr;

// Each hostile frame costs one error line, closes the link and reconnects; the valid event sent
// after it is never delivered. The reconnection asks for a well-behaved peer and gets its hello.
TEST_F(HostilePeerTests, EachBrokenFrameIsOneErrorACloseAndAReconnection) {
    // The mode selects the peer's fault; logged is a fragment that the single error line has to
    // contain.
    struct Case {
        const char* mode;
        const char* logged;
    } cases[] = {
        {"bad-engine-type", "unknown Engine.IO packet type"},
        {"bad-socket-type", "unknown Socket.IO packet type"},
        {"bad-json", "invalid JSON in event"},
        {"no-name", "event without a name"},
        {"binary-attachment", "binary attachments are not supported"},
        {"binary-frame", "binary frame"},
        {"oversize", "a message larger than 1048576 bytes"},
        {"deep", "nested too deeply"},
        {"empty", "empty Engine.IO packet"},
        {"bad-open", "Engine.IO handshake without a session id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new capture for each case keeps the count of one line free of earlier cases.
        TestSupport::LogCapture log;
        SocketOptions options = NetTest::QuickOptions();
        options.query = {{"mode", c.mode}};
        SocketManager manager(peer->url(), options);
        Socket& socket = manager.GetSocket();
        NetTest::EventLog events;
        events.Attach(socket);
        int after = 0, hello = 0;
        socket.On("after", [&](Socket&, const Packet&, const JsonList&) { ++after; });
        socket.On("hello", [&](Socket&, const Packet&, const JsonList&) { ++hello; });
        // Once the first link has failed, the next handshake asks for good behaviour.
        socket.On(SocketEventType::Error, [&](Socket& s, const Packet&, const JsonList&) {
            s.Manager().SetQuery({{"mode", "none"}});
        });

        // The Error handler runs inside this pump, which has to change the query before the
        // reconnection delay of about 50 ms is over. Otherwise the next handshake would ask for
        // the same fault again and a second error would be logged.
        ASSERT_TRUE(PumpUntil([&] { return hello == 1; }))
            << ::testing::PrintToString(events.events) << (log.lines.empty() ? "" : log.lines.front().second);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines.front().second);
        EXPECT_TRUE(log.Contains("closing and reconnecting"));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_GE(events.Count("error:"), 1);
        // The hostile link never reached the connected state when the handshake itself was bad.
        if (std::string(c.mode) != "bad-open") {
            EXPECT_EQ(events.Count("disconnect:parse error"), 1);
            // Count compares prefixes, so this accepts "reconnect:" with whatever attempt number
            // follows.
            EXPECT_EQ(events.Count("reconnect"), 1);
        }
    }
    // Each case takes two handshakes, the hostile one and the good one. It is a lower bound
    // because the peer is shared with the other test.
    EXPECT_GE(peer->Get("/").size(), 2 * std::size(cases));
}

TEST_F(HostilePeerTests, APeerThatStopsPingingIsLeftAfterIntervalAndTimeout) {
    SocketOptions options = NetTest::QuickOptions();
    options.query = {{"mode", "silent"}};
    SocketManager manager(peer->url(), options);
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    auto connected = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return events.Count("disconnect") == 1; }, 3s));
    auto waited = std::chrono::steady_clock::now() - connected;
    // Entry 0 is the connect, so the timeout must be the very next event.
    EXPECT_EQ(events.events[1], "disconnect:ping timeout");
    EXPECT_GE(waited, 150ms);  // interval 100 + timeout 100, less the handshake already spent
    // The query still says silent, so the new link will go quiet as well; reaching it once is
    // enough.
    ASSERT_TRUE(PumpUntil([&] { return events.Count("reconnect") == 1; }));
}

}  // namespace
}  // namespace Engine::Net
