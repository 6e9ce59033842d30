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

    static SocketOptions Mode(const std::string& mode) {
        SocketOptions options = NetTest::QuickOptions();
        options.query = {{"mode", mode}};
        return options;
    }
    // The peer's record of the last connection in `mode`.
    static nlohmann::json LastConnection(const std::string& mode) {
        nlohmann::json last = nlohmann::json::object();
        for (auto& c : peer->Get("/control/connections"))
            if (c["mode"] == mode) last = c;
        return last;
    }

    static SessionServer* peer;
};
SessionServer* HostilePeerTests::peer = nullptr;

// Each hostile frame costs one error line, closes the link and reconnects; the valid event sent
// after it is never delivered. The reconnection asks for a well-behaved peer and gets its hello.
TEST_F(HostilePeerTests, EachBrokenFrameIsOneErrorACloseAndAReconnection) {
    struct Case {
        const char* mode;
        const char* logged;
        bool joinsFirst = true;  // the broken link got as far as the namespace CONNECT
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
        {"many-keys", "more than 50000 values"},
        {"secret", "invalid JSON in event"},
        {"bad-open", "Engine.IO handshake without a session id", false},
        {"long-ping", "without ping timing from 1 ms to 120000 ms", false},
        {"long-sid", "a socket id longer than 64 bytes", false},
        {"ws-masked", "broken WebSocket frame (a masked frame from the server)"},
        {"ws-rsv", "broken WebSocket frame (reserved bits set)"},
        {"ws-opcode3", "broken WebSocket frame (unknown opcode 3)"},
        {"ws-continuation", "broken WebSocket frame (a continuation frame outside a message)"},
        {"ws-bad-utf8", "broken WebSocket frame (text that is not UTF-8)"},
        {"ws-bad-close-code", "broken WebSocket frame (close code 999)"},
        {"ws-big-ping", "broken WebSocket frame (a control frame of 200 bytes)"},
        {"ws-fragmented-ping", "broken WebSocket frame (a fragmented control frame)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TestSupport::LogCapture log;
        SocketManager manager(peer->url(), Mode(c.mode));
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

        ASSERT_TRUE(PumpUntil([&] { return hello == 1; }))
            << ::testing::PrintToString(events.events) << (log.lines.empty() ? "" : log.lines.front().second);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines.front().second);
        EXPECT_TRUE(log.Contains("closing and reconnecting"));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_GE(events.Count("error:"), 1);
        EXPECT_EQ(events.Count("disconnect:parse error"), c.joinsFirst ? 1 : 0);
        EXPECT_EQ(events.Count("reconnect"), c.joinsFirst ? 1 : 0);
        // No secret of the frame reaches the log, and no id beyond the bound is kept.
        EXPECT_FALSE(log.Contains("tok-3f9a77") || log.Contains("pw-51c2")) << log.lines.front().second;
        EXPECT_LE(socket.Id().size(), 64u);
    }
    EXPECT_GE(peer->Get("/control/connections").size(), 2 * std::size(cases));
}

// Each link to a silent peer dies of its ping deadline; the log tells of the first outage and its
// end, not of every one.
TEST_F(HostilePeerTests, APeerThatStopsPingingIsLeftAfterIntervalAndTimeout) {
    TestSupport::LogCapture log;
    SocketManager manager(peer->url(), Mode("silent"));
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    auto connected = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return events.Count("disconnect") == 1; }, 3s));
    auto waited = std::chrono::steady_clock::now() - connected;
    EXPECT_EQ(events.events[1], "disconnect:ping timeout");
    EXPECT_GE(waited, 150ms);  // interval 100 + timeout 100, less the handshake already spent
    ASSERT_TRUE(PumpUntil([&] { return events.Count("reconnect") == 3; }));
    EXPECT_EQ(log.lines.size(), 2u) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.Contains("lost the connection to " + peer->url() + " (ping timeout)"));
    EXPECT_TRUE(log.Contains("connected to " + peer->url() + " again"));
}

// The session component closes its manager when the game quits, and the manager's destruction
// closes again, while the server has not yet accepted the socket: one close handshake.
TEST_F(HostilePeerTests, ClosingAgainOnDestructionBeforeTheServerAcceptsClosesOnce) {
    auto manager = std::make_unique<SocketManager>(peer->url(), Mode("no-connect"));
    ASSERT_TRUE(PumpUntil([&] { return LastConnection("no-connect").value("joined", false); }));
    manager->Close();
    manager.reset();
    ASSERT_TRUE(PumpUntil([&] { return LastConnection("no-connect").value("closedByClient", false); }));
    EXPECT_EQ(LastConnection("no-connect")["closeCode"], 1000);
}

TEST_F(HostilePeerTests, AnEventBeforeTheNamespaceConnectIsDroppedWithOneWarning) {
    TestSupport::LogCapture log;
    SocketManager manager(peer->url(), Mode("early-event"));
    int early = 0, hello = 0;
    manager.GetSocket().On("early", [&](Socket&, const Packet&, const JsonList&) { ++early; });
    manager.GetSocket().On("hello", [&](Socket&, const Packet&, const JsonList&) { ++hello; });
    ASSERT_TRUE(PumpUntil([&] { return hello == 1; }));
    EXPECT_EQ(early, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogType::Warning);
    EXPECT_TRUE(log.Contains("sent the event early before accepting the socket; dropped"));
}

// A server that sends events without end: the main thread takes a bounded share each frame,
// events past the inbox's bound are dropped, and the log says so once, not once per event.
TEST_F(HostilePeerTests, AFloodIsTakenABoundedShareAFrameAndTheRestDropped) {
    TestSupport::LogCapture log;
    SocketOptions options = Mode("flood");
    // Pings wait behind megabytes of flood in the socket buffers: a server's usual timing.
    options.query.insert(options.query.end(), {{"pingInterval", "25000"}, {"pingTimeout", "20000"}});
    options.maxEventsPerFrame = 8;
    options.maxQueuedEvents = 200;
    SocketManager manager(peer->url(), options);
    long delivered = 0;
    manager.GetSocket().On("update_rank", [&](Socket&, const Packet&, const JsonList&) { ++delivered; });
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    // Frames until the peer has sent far more than the inbox holds.
    long mostInAFrame = 0;
    for (int frame = 0;
         frame < 100 || (frame < 100000 && LastConnection("flood").value("flooded", 0) < 20000); ++frame) {
        long before = delivered;
        MainThread::RunPending();
        mostInAFrame = std::max(mostInAFrame, delivered - before);
        std::this_thread::sleep_for(1ms);
    }
    long flooded = LastConnection("flood")["flooded"];
    EXPECT_GE(flooded, 20000);
    EXPECT_GT(delivered, 0);
    EXPECT_LE(mostInAFrame, 8);
    EXPECT_LT(delivered, flooded / 2) << delivered;
    // The warning waits its turn behind the events queued before it.
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("sends events faster than the game takes them"); }));
    EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(manager.GetSocket().IsConnected());
}

}  // namespace
}  // namespace Engine::Net
