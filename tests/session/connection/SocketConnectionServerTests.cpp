// A connection against the development session server: the handshake query with the previous
// socket id after a reconnection, opening once, and records on the wire.
#include <gtest/gtest.h>
#include "engine/core/objects/SceneObject.h"
#include "session/connection/SocketConnection.h"
#include "session/message/ClientMessages.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/SessionServer.h"

namespace {

using namespace std::chrono_literals;

// The component is only created and pointed at the server here. The tests drive the frames
// themselves, so they can still change its settings before the first one runs.
class SocketConnectionServer : public TestSupport::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        server.Start();
        connection = Engine::SceneObject::Create("Connection")->AddComponent<SocketConnection>();
        connection->serverAddress = server.url();
    }
    // Gives the header's value only if it occurs exactly once. With none or two it gives text such
    // as "<2 entries>", which matches no socket id and puts the count in the failure message.
    std::string Session() const {
        std::string value;
        int n = 0;
        for (auto& [k, v] : connection->headers())
            if (k == "session") value = v, ++n;
        return n == 1 ? value : "<" + std::to_string(n) + " entries>";
    }

    TestSupport::SessionServer server;
    SocketConnection* connection = nullptr;
};

TEST_F(SocketConnectionServer, EachHandshakeAfterTheFirstCarriesThePreviousSocketId) {
    ASSERT_TRUE(StepUntil([&] { return connection->IsConnected(); }));
    connection->Connect();  // opened once already: nothing
    std::string first = connection->SocketManager()->GetSocket().Id();
    EXPECT_EQ(Session(), first);

    // IsConnected may still be true just after the drop, so the wait also asks for a second
    // connection record.
    server.Post("/control/drop");
    ASSERT_TRUE(
        StepUntil([&] { return server.Records("connection").size() == 2 && connection->IsConnected(); }));
    std::string second = connection->SocketManager()->GetSocket().Id();
    EXPECT_NE(second, first);
    EXPECT_EQ(Session(), second);

    auto connections = server.Records("connection");
    EXPECT_EQ(connections[0]["url"], "/socket.io/?EIO=4&transport=websocket");
    // The query holds the first id although the header already holds the second: the id stored
    // after one handshake is sent with the next.
    EXPECT_EQ(connections[1]["url"], "/socket.io/?EIO=4&transport=websocket&session=" + first);
}

TEST_F(SocketConnectionServer, RecordsTravelAsObjectsOnTheirEvents) {
    ASSERT_TRUE(StepUntil([&] { return connection->IsConnected(); }));
    com::orvane::sdk::message::CSFetchRank fetch;
    fetch.leaderBoardId = 3;
    connection->Send(fetch);
    ASSERT_TRUE(StepUntil([&] { return !server.Records("fetch_rank").empty(); }));
    // userId was never set and still travels, as null.
    EXPECT_EQ(server.Records("fetch_rank")[0]["payload"],
              nlohmann::json::parse(R"({"leaderBoardId":3,"userId":null})"));
}

TEST_F(SocketConnectionServer, WithoutAutoConnectNothingOpensUntilConnect) {
    connection->autoConnect = false;
    // An unwanted connection gets 300 ms to show up, since an immediate check would pass too
    // easily.
    StepFor(300ms);
    EXPECT_TRUE(server.Records("connection").empty());
    connection->Connect();
    ASSERT_TRUE(StepUntil([&] { return connection->IsConnected(); }));
    EXPECT_EQ(server.Records("connection").size(), 1u);
}

}  // namespace
