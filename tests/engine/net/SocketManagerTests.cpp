/*
 * Drives a real SocketManager against a SessionServer running as its own process, or against an
 * address where no server answers. A test builds a manager, registers listeners and then pumps,
 * since handlers run on the pumping thread. It waits with PumpUntil for a condition and uses
 * PumpFor where the point is that nothing more happens. What the client saw comes from the
 * EventLog and the captured log lines; what reached the other end comes from the server's records,
 * which start empty when the server restarts. Timings rest on NetTest::QuickOptions, so that
 * several reconnection attempts fit in a few hundred milliseconds.
 */
#include <gtest/gtest.h>
#include <thread>
#include "engine/net/SocketManager.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SessionServer.h"

namespace Engine::Net {
namespace {

using namespace std::chrono_literals;
using NetTest::PumpUntil;
using TestSupport::SessionServer;

// The number travels as a string because LoggedNumbers reads it back as one; a JSON number would
// make its get<std::string>() throw.
Json LogPayload(int n) {
    Json p = Json::object();
    p["n"] = std::to_string(n);
    p["event"] = "log_play";
    return p;
}

// Asks the server afresh on each call and keeps the order of its records, so comparing the result
// checks order, loss and duplicates at once. Call it only while the server is up: with the server
// down, Records throws.
std::vector<int> LoggedNumbers(const SessionServer& server) {
    std::vector<int> out;
    for (auto& r : server.Records("log")) out.push_back(std::stoi(r["payload"]["n"].get<std::string>()));
    return out;
}

// The manager under test is a local of the test body, so it is destroyed before TearDown and
// before the server and log members. The server is already running when the body asks for its
// url().
class SocketManagerTests : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        server.Start();
    }
    // The echo switch is static and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { Debug::SetEchoToStderr(true); }
    SessionServer server;
    TestSupport::LogCapture log;
};

TEST_F(SocketManagerTests, ConnectsWithTheHandshakeQueryAndDeliversEventsOnTheMainThread) {
    SocketOptions options = NetTest::QuickOptions();
    // The space in "prev id" makes the escaping visible: it must arrive as prev%20id. The pairs
    // must also keep their order, after the EIO and transport parameters.
    options.query = {{"session", "prev id"}, {"app", "pawlo"}};
    SocketManager manager(server.url(), options);
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    JsonList pushed;
    manager.GetSocket().On("rank_notify", [&](Socket&, const Packet& p, const JsonList& args) {
        EXPECT_EQ(p.name, "rank_notify");
        pushed = args;
    });

    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    auto connections = server.Records("connection");
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0]["url"], "/socket.io/?EIO=4&transport=websocket&session=prev%20id&app=pawlo");
    EXPECT_EQ(connections[0]["socket"], manager.GetSocket().Id());

    server.Post("/control/emit?event=rank_notify", R"({"leaderBoardId":3,"rankAboveTo":2})");
    ASSERT_TRUE(PumpUntil([&] { return !pushed.empty(); }));
    // The posted body arrives as one argument: a list holding a single object, not the object's
    // fields spread out.
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].dump(), R"({"leaderBoardId":3,"rankAboveTo":2})");
    EXPECT_EQ(events.events, (std::vector<std::string>{"connect"}));
    for (auto id : events.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(SocketManagerTests, EmitsBeforeTheFirstConnectAndWhileTheServerIsDownArriveInOrderOnce) {
    SocketManager manager(server.url(), NetTest::QuickOptions());
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    for (int i = 0; i < 3; ++i) manager.GetSocket().Emit("log", {LogPayload(i)});  // before the link is up
    ASSERT_TRUE(PumpUntil([&] { return LoggedNumbers(server).size() == 3; }));

    server.Stop();
    // Entries carry their reason after a colon, so this count takes a disconnect for whatever
    // reason; the next check pins the reason down.
    ASSERT_TRUE(PumpUntil([&] { return events.Count("disconnect") == 1; }));
    // By reason, not by place: on a busy machine the first failed reconnection can come in the
    // same batch, after it.
    EXPECT_EQ(events.Count("disconnect:transport close"), 1);
    EXPECT_FALSE(manager.GetSocket().IsConnected());
    // Numbers 3 to 7 are emitted with no link and must be held. Together with the 8 sent after the
    // reconnect that makes the six records awaited below; a resent 0, 1 or 2 would show up in the
    // list.
    for (int i = 3; i < 8; ++i) manager.GetSocket().Emit("log", {LogPayload(i)});
    NetTest::PumpFor(300ms);  // a few failed attempts while the server is away
    server.Start();

    ASSERT_TRUE(PumpUntil([&] { return events.Count("reconnect") == 1; }));
    manager.GetSocket().Emit("log", {LogPayload(8)});
    ASSERT_TRUE(PumpUntil([&] { return LoggedNumbers(server).size() == 6; }));
    // The restarted server has only what came after the restart: the held emits, then the new one.
    EXPECT_EQ(LoggedNumbers(server), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    // The least possible run is connect, disconnect, connect, reconnect. The check also keeps the
    // unsigned size() - 2 below from wrapping round.
    ASSERT_GE(events.events.size(), 4u);
    // On a restored link connect is delivered before reconnect, which is the event the wait above
    // ended on.
    EXPECT_EQ(events.events[events.events.size() - 2], "connect");
    EXPECT_GE(events.Count("error:"), 1);  // the failed attempts
    // One line for the outage and one when it ends, however many attempts failed.
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.lines.front().second;
    EXPECT_TRUE(log.Contains("connected to " + server.url() + " again"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The query is read again for each handshake. The first connect stores its id as session, the drop
// forces a second handshake, and that one carries the first id although the server then gives the
// socket a new one.
TEST_F(SocketManagerTests, AQueryChangedAfterAConnectGoesWithTheNextHandshake) {
    SocketManager manager(server.url(), NetTest::QuickOptions());
    std::vector<std::string> ids;
    manager.GetSocket().On(SocketEventType::Connect, [&](Socket& s, const Packet&, const JsonList&) {
        ids.push_back(s.Id());
        s.Manager().SetQuery({{"session", s.Id()}});
    });
    ASSERT_TRUE(PumpUntil([&] { return ids.size() == 1; }));
    server.Post("/control/drop");
    ASSERT_TRUE(PumpUntil([&] { return ids.size() == 2; }));
    auto connections = server.Records("connection");
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[1]["query"]["session"], ids[0]);
    EXPECT_EQ(connections[1]["socket"], ids[1]);
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(SocketManagerTests, PongsKeepTheLinkAliveThroughManyPings) {
    // A server of its own, because the fixture's is started without these short ping settings.
    SessionServer quick({.args = {"--ping-interval", "50", "--ping-timeout", "100"}});
    quick.Start();
    SocketManager manager(quick.url(), NetTest::QuickOptions());
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    NetTest::PumpFor(800ms);  // 16 ping intervals; a missed pong drops us after 150 ms
    // Both ends are checked: a drop followed by a quick reconnect would leave the manager
    // connected, but would add entries here and a disconnect record on the server.
    EXPECT_EQ(events.events, (std::vector<std::string>{"connect"}));
    EXPECT_TRUE(quick.Records("disconnect").empty());
}

TEST_F(SocketManagerTests, WaitForSentReturnsOnceEveryEmitIsWritten) {
    SocketManager manager(server.url(), NetTest::QuickOptions());
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    for (int i = 0; i < 2000; ++i) manager.GetSocket().Emit("log", {LogPayload(i)});
    EXPECT_TRUE(manager.WaitForSent(2s));
    EXPECT_EQ(manager.PendingEmits(), 0u);
    // Written is not yet received: WaitForSent speaks for the client's side only, so the server's
    // records are still polled until all 2000 are in.
    ASSERT_TRUE(PumpUntil([&] { return LoggedNumbers(server).size() == 2000; }));

    manager.Close();
    // The link has to be down before the next emit, so that -1 meets a closed manager and stays
    // pending instead of going out.
    ASSERT_TRUE(PumpUntil([&] { return !manager.GetSocket().IsConnected(); }));
    manager.GetSocket().Emit("log", {LogPayload(-1)});
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(manager.WaitForSent(100ms));  // closed: the emit waits for a later Open
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(manager.PendingEmits(), 1u);
}

TEST_F(SocketManagerTests, CloseEndsTheLinkWithoutReconnectingAndOpenComesBack) {
    SocketManager manager(server.url(), NetTest::QuickOptions());
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    manager.Close();
    ASSERT_TRUE(PumpUntil([&] { return events.Count("disconnect") == 1; }));
    EXPECT_EQ(events.events.back(), "disconnect:io client disconnect");
    // Long enough for several attempts at these settings, so an unwanted reconnection would show
    // as a second connection record.
    NetTest::PumpFor(300ms);
    EXPECT_EQ(server.Records("connection").size(), 1u);
    // The server notes the end of the link in its own time, so its record is awaited separately
    // from the client's event.
    ASSERT_TRUE(PumpUntil([&] { return server.Records("disconnect").size() == 1; }));
    EXPECT_EQ(server.Records("disconnect")[0]["reason"], "client namespace disconnect");

    manager.Open();
    ASSERT_TRUE(PumpUntil([&] { return events.Count("connect") == 2; }));
    EXPECT_EQ(events.Count("reconnect"), 0);  // a new opening, not a reconnection
    // A close that was asked for is no outage, so neither it nor the new opening logs a line.
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(SocketManagerTests, ListenersCanBeRemovedByIdByNameAndWhileAnEventIsDelivered) {
    SocketManager manager(server.url(), NetTest::QuickOptions());
    Socket& socket = manager.GetSocket();
    std::vector<std::string> calls;
    // Captured by reference, because the first listener is registered before the id it removes
    // exists.
    ListenerId second = 0;
    socket.On("news", [&](Socket& s, const Packet&, const JsonList&) {
        calls.push_back("first");
        s.Off(second);  // removed during this dispatch: not called any more
    });
    second = socket.On("news", [&](Socket&, const Packet&, const JsonList&) { calls.push_back("second"); });
    ListenerId third =
        socket.On("news", [&](Socket&, const Packet&, const JsonList&) { calls.push_back("third"); });
    ASSERT_TRUE(PumpUntil([&] { return socket.IsConnected(); }));
    server.Post("/control/emit?event=news", "1");
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    socket.Off(third);
    server.Post("/control/emit?event=news", "2");
    // Event 2 reaches only the first listener, which makes three calls in all. It also calls Off
    // again with an id that is already gone, which must do no harm.
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 3; }));
    socket.Off("news");
    server.Post("/control/emit?event=news", "3");
    // A marker: it is sent after the last news, so once it arrives that news has been through
    // dispatch, and the unchanged list shows that nobody was called for it.
    server.Post("/control/emit?event=other", "3");
    bool other = false;
    socket.On("other", [&](Socket&, const Packet&, const JsonList&) { other = true; });
    ASSERT_TRUE(PumpUntil([&] { return other; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first"}));
}

TEST_F(SocketManagerTests, AHandlerThatThrowsOnEveryEventIsLoggedOnceAMinutePerEvent) {
    SocketManager manager(server.url(), NetTest::QuickOptions());
    int calls = 0;
    manager.GetSocket().On("news", [&](Socket&, const Packet&, const JsonList&) {
        ++calls;
        throw std::runtime_error("bad news");
    });
    manager.GetSocket().On("other", [&](Socket&, const Packet&, const JsonList&) {
        ++calls;
        throw std::runtime_error("bad other");
    });
    ASSERT_TRUE(PumpUntil([&] { return manager.GetSocket().IsConnected(); }));
    for (int i = 0; i < 20; ++i) server.Post("/control/emit?event=news", "1");
    server.Post("/control/emit?event=other", "1");
    // 20 news and 1 other: a throw neither removes the listener nor stops later events. The log
    // gets two lines because the limit is kept per event name, so the flood of news does not hide
    // the failure of other.
    ASSERT_TRUE(PumpUntil([&] { return calls == 21; }));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Contains("handler of news failed: bad news"));
    EXPECT_TRUE(log.Contains("handler of other failed: bad other"));
}

// The first Connect listener destroys the manager while it is still dispatching that event. The
// second listener, registered later for the same event, must then be skipped, and the server must
// see the link end.
TEST_F(SocketManagerTests, AManagerDestroyedByItsOwnHandlerStopsDeliveringAndJoins) {
    auto manager = std::make_unique<SocketManager>(server.url(), NetTest::QuickOptions());
    int after = 0;
    manager->GetSocket().On(SocketEventType::Connect,
                            [&](Socket&, const Packet&, const JsonList&) { manager.reset(); });
    manager->GetSocket().On(SocketEventType::Connect,
                            [&](Socket&, const Packet&, const JsonList&) { ++after; });
    ASSERT_TRUE(PumpUntil([&] { return manager == nullptr; }));
    NetTest::PumpFor(100ms);
    EXPECT_EQ(after, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.Records("disconnect").size() == 1; }));
}

// Needs no running server, hence no fixture, and the echo is switched by hand.
TEST(SocketManagerOfflineTests, AnUnreachableServerCostsOneLogLineAndNeverBlocksTheCaller) {
    Debug::SetEchoToStderr(false);
    TestSupport::LogCapture log;
    int port = SessionServer::FreePort();
    // Taken before the constructor, so the 100 ms cover both starting the connection and the 100
    // emits.
    auto start = std::chrono::steady_clock::now();
    SocketManager manager("http://127.0.0.1:" + std::to_string(port) + "/socket.io/",
                          NetTest::QuickOptions());
    NetTest::EventLog events;
    events.Attach(manager.GetSocket());
    for (int i = 0; i < 100; ++i) manager.GetSocket().Emit("log", {LogPayload(i)});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    ASSERT_TRUE(PumpUntil([&] { return events.Count("error:") >= 4; }));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("cannot reach http://127.0.0.1:" + std::to_string(port)));
    // Four or more failures do not make the manager give up, and it still holds all 100 emits.
    EXPECT_EQ(manager.State(), ManagerState::Reconnecting);
    EXPECT_EQ(manager.PendingEmits(), 100u);
    Debug::SetEchoToStderr(true);
}

TEST(SocketManagerOfflineTests, AnAddressThatIsNotAServerIsOneErrorAndNoConnection) {
    Debug::SetEchoToStderr(false);
    TestSupport::LogCapture log;
    SocketManager manager("127.0.0.1:8888", NetTest::QuickOptions());
    manager.GetSocket().Emit("log", {LogPayload(1)});
    EXPECT_EQ(manager.State(), ManagerState::Closed);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace Engine::Net
