// The session protocol against the development session server: one init_session per
// connection, the session id releasing held events once and in order, the "log" payload, the
// reports' growing totals, queries and pushes, and the last report at quit.
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Runtime.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "session/logger/ServerLogger.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/SessionServer.h"

using namespace com::orvane::sdk::message;
using namespace std::chrono_literals;
using Orvane::OrderedJson;
using Orvane::OrvaneSdk;

namespace {

// Connects a real client to a real local server process and judges the client by what the server
// recorded. The client works in real time on its own thread, so the tests step frames until a
// record or reply turns up instead of counting frames. Records() answers most questions;
// Recorded() reads the server's file where the order of members matters.
class ServerLoggerSession : public TestSupport::SessionFixture {
protected:
    void SetUp() override {
        // Has to come first: the record file lies in the data folder that this creates.
        SessionFixture::SetUp();
        recordFile = dataDir->path / "server-records.jsonl";
        server.emplace(
            TestSupport::SessionServer::Options{"server.js", 0, {"--record", recordFile.string()}});
        // Started before its address is read and handed to the client below.
        server->Start();
        logger = Engine::SceneObject::Create("Session")->AddComponent<ServerLogger>();
        logger->serverAddress = server->url();
        logger->userProperties = std::vector<std::string>{"score_1"};
    }
    void TearDown() override {
        OrvaneSdk::isInitialized = false;
        // The engine goes down while the server is still running, so the client's closing traffic
        // has somewhere to go; the server is stopped after it.
        SessionFixture::TearDown();
        server.reset();
    }
    size_t Count(const std::string& event) const { return server->Records(event).size(); }
    // True only for an id that is present and not empty.
    bool HasSession() const { return !logger->SessionId().value_or("").empty(); }
    // The server's records of one event as it wrote them, members in the order they arrived.
    std::vector<OrderedJson> Recorded(const std::string& event) const {
        std::vector<OrderedJson> out;
        std::ifstream in(recordFile);
        for (std::string line; std::getline(in, line);) {
            // OrderedJson keeps the members as they were written, which the exact text comparisons
            // of the log payloads rely on.
            auto record = OrderedJson::parse(line);
            if (record["event"] == event) out.push_back(record["payload"]);
        }
        return out;
    }

    std::filesystem::path recordFile;
    std::optional<TestSupport::SessionServer> server;
    ServerLogger* logger = nullptr;
};

TEST_F(ServerLoggerSession, EveryConnectionOpensOneSessionAndTheReplyBringsTheSessionId) {
    Step();
    // The component already exists here, so this call must not lead to a second session; the count
    // of one below would show it.
    ServerLogger::Init();
    ASSERT_TRUE(StepUntil([&] { return HasSession(); }));
    auto inits = server->Records("init_session");
    ASSERT_EQ(inits.size(), 1u);
    const auto& first = inits[0]["payload"];
    // On a fresh data folder there is no token yet. The reply brings one, which is stored in
    // RemotePref and sent with the next connection.
    EXPECT_TRUE(first["accessToken"].is_null());
    EXPECT_EQ(first["platform"], 4);
    EXPECT_EQ(first["version"], ServerLogger::GetAppVersion());
    EXPECT_EQ(first["launchCount"], 1);
    EXPECT_EQ(first["appId"], 1);
    EXPECT_EQ(first["packageName"], Engine::Application::identifier());
    EXPECT_EQ(first["properties"], nlohmann::json::parse(R"(["score_1"])"));
    EXPECT_EQ(logger->SessionId(), "s-u1-1");
    std::string token = RemotePref::Instance().AccessToken.value_or("");
    EXPECT_EQ(token.size(), 32u);
    // The token identifies the player to the server, so it must stay out of the log.
    EXPECT_FALSE(log.Contains(token));

    // Makes the server drop the connection, so that the client reconnects by itself.
    server->Post("/control/drop");
    ASSERT_TRUE(StepUntil([&] { return Count("init_session") == 2 && Count("game_session") == 2; }));
    // The wait above ends as soon as the second session appears; this leaves time for an unwanted
    // third to arrive before the count is taken.
    StepFor(200ms);
    inits = server->Records("init_session");
    ASSERT_EQ(inits.size(), 2u) << "one per connection, though a reconnection raises connect and reconnect";
    EXPECT_EQ(inits[1]["payload"]["accessToken"], token);
    EXPECT_TRUE(logger->IsConnected());
}

TEST_F(ServerLoggerSession, HeldEventsGoOutInOrderOnceTheSessionIdIsKnown) {
    Step();
    logger->Log("log_play", {"level", 5, "state", "PLAY"});
    logger->Log("log_play", {"level", 5, "state", "WIN"});
    // No session id has arrived yet, so both events wait in the client.
    EXPECT_EQ(logger->HeldEvents(), 2u);
    ASSERT_TRUE(StepUntil([&] { return Count("log") == 2; }));
    // A key given twice keeps its first value, so type stays INTERSTITIAL, and a parameter called
    // event cannot replace the event's real name: "forged" gives way to "log_ads".
    logger->Log("log_ads", {"type", "INTERSTITIAL", "event", "forged", "type", "REWARDED"});
    Engine::Runtime::NotifyPause(true);  // a second report and reply: nothing held is sent again
    ASSERT_TRUE(StepUntil([&] { return Count("game_session") == 2 && Count("log") == 3; }));
    StepFor(200ms);

    std::vector<OrderedJson> logs = Recorded("log");
    ASSERT_EQ(logs.size(), 3u);
    // Numbers travel as text, so level 5 arrives as "5", and the event name comes after the
    // parameters.
    EXPECT_EQ(logs[0].dump(), R"({"level":"5","state":"PLAY","event":"log_play"})");
    EXPECT_EQ(logs[1].dump(), R"({"level":"5","state":"WIN","event":"log_play"})");
    EXPECT_EQ(logs[2].dump(), R"({"type":"INTERSTITIAL","event":"log_ads"})");
    EXPECT_EQ(logger->HeldEvents(), 0u);
}

TEST_F(ServerLoggerSession, ReportsCarryTheTotalsSinceTheStart) {
    ASSERT_TRUE(StepUntil([&] { return HasSession(); }));
    logger->AddGameSession({3});
    // Thirty frames of 1/60 s add 0.5 s to the session time.
    Step(30);
    // Losing focus and pausing each send a report. With the one sent as the session opens, that
    // makes the three awaited below.
    Engine::Runtime::NotifyFocus(false);
    logger->AddGameSession({5, 6});
    Step(30);
    Engine::Runtime::NotifyPause(true);
    ASSERT_TRUE(StepUntil([&] { return Count("game_session") == 3; }));

    auto reports = server->Records("game_session");
    float t0 = reports[0]["payload"]["sessionTime"], t1 = reports[1]["payload"]["sessionTime"],
          t2 = reports[2]["payload"]["sessionTime"];
    // The first report leaves before the reply to init_session is in, so it has no id to carry.
    EXPECT_TRUE(reports[0]["payload"]["sessionId"].is_null());
    EXPECT_EQ(reports[1]["payload"]["sessionId"], logger->SessionId().value());
    // Only a lower bound, because the frames stepped while waiting for the session count as well,
    // and their number varies.
    EXPECT_GT(t1, t0 + 0.45f);
    EXPECT_NEAR(t2 - t1, 0.5f, 0.02f) << "30 frames of 1/60 s more, on top of the first report";
    EXPECT_EQ(reports[1]["payload"]["actions"], nlohmann::json::parse("[3]"));
    // Reports hold running totals: the 3 already sent is repeated along with 5 and 6, so a lost
    // report costs nothing once a later one arrives.
    EXPECT_EQ(reports[2]["payload"]["actions"], nlohmann::json::parse("[3,5,6]"));
    EXPECT_EQ(reports[2]["payload"]["launchCount"], 1);
}

TEST_F(ServerLoggerSession, QueriesAreAnsweredAndPushesRaiseTheirEvents) {
    ASSERT_TRUE(StepUntil([&] { return HasSession(); }));
    OrvaneSdk::isInitialized = true;
    std::vector<SCUpdateRank> ranks;
    // Subscribed before the update below, whose push could otherwise arrive unheard.
    logger->OnUpdateRank +=
        Engine::Delegate<const SCUpdateRank&>::Lambda([&](const SCUpdateRank& sc) { ranks.push_back(sc); });

    OrvaneSdk::UpdateUserInfo({"score_1", 70, "name", "Bo"});
    ASSERT_TRUE(StepUntil([&] { return !ranks.empty(); }));
    EXPECT_EQ(ranks[0].rank, 1);
    EXPECT_EQ(ranks[0].total, 1);
    EXPECT_EQ(ranks[0].leaderBoardId, 1);

    // Each callback copies its reply, so the checks do not depend on how long the pointer passed
    // to it stays valid.
    std::optional<SCLeaderBoard> top;
    std::optional<SCMyRank> mine;
    std::optional<SCUserInfo> me;
    OrvaneSdk::GetTopRank(1, 5, std::vector<std::string>{"name"},
                          [&](const SCLeaderBoard* sc) { top = *sc; });
    OrvaneSdk::GetMyRank(1, [&](const SCMyRank* sc) { mine = *sc; });
    OrvaneSdk::GetMyUserInfo(std::nullopt, [&](const SCUserInfo* sc) { me = *sc; });
    ASSERT_TRUE(StepUntil([&] { return top && mine && me; }));

    ASSERT_TRUE(top->userInfos && top->userInfos->size() == 1u);
    EXPECT_EQ((*top->userInfos)[0].GetProperty("name", ""), "Bo");
    // The score of 70 is on the server, but only name was requested, so the default comes back.
    EXPECT_EQ((*top->userInfos)[0].GetIntProperty("score_1", 0), 0) << "only the keys asked for";
    ASSERT_TRUE(mine->userInfos && mine->userInfos->size() == 1u);
    EXPECT_EQ((*mine->userInfos)[0].rank, 1);
    ASSERT_TRUE(me->userInfo);
    // No key list was given here, and the score is included.
    EXPECT_EQ(me->userInfo->GetIntProperty("score_1", 0), 70);
    EXPECT_EQ(me->userInfo->id, RemotePref::Instance().UserInfo.value().id);

    // Two queries of each kind at once: each gets the reply about its own board.
    std::map<std::string, int32_t> boards;
    // The queries overlap on purpose. Top 2 and top 1 share a reply type, and so do nearby 2 and
    // mine 1; if replies went to the wrong callback, the board numbers in the map would be
    // swapped.
    OrvaneSdk::GetTopRank(2, 5, std::nullopt,
                          [&](const SCLeaderBoard* sc) { boards["top 2"] = sc->leaderBoardId; });
    OrvaneSdk::GetTopRank(1, 5, std::nullopt,
                          [&](const SCLeaderBoard* sc) { boards["top 1"] = sc->leaderBoardId; });
    OrvaneSdk::GetNearbyMyRank(2, 1, 1, std::nullopt,
                               [&](const SCMyRank* sc) { boards["nearby 2"] = sc->leaderBoardId; });
    OrvaneSdk::GetMyRank(1, [&](const SCMyRank* sc) { boards["mine 1"] = sc->leaderBoardId; });
    ASSERT_TRUE(StepUntil([&] { return boards.size() == 4; }));
    EXPECT_EQ(boards,
              (std::map<std::string, int32_t>{{"mine 1", 1}, {"nearby 2", 2}, {"top 1", 1}, {"top 2", 2}}));
}

TEST_F(ServerLoggerSession, QuitSendsTheLastReportBeforeTheConnectionCloses) {
    ASSERT_TRUE(StepUntil([&] { return HasSession(); }));
    logger->Log("log_play", {"level", 2, "state", "LOSE"});
    // Shut down right after the event, with no frames in between, so the event and the final
    // report must both be sent on the way out.
    Engine::Runtime::Shutdown();
    ASSERT_TRUE(StepUntil([&] { return Count("disconnect") == 1; }, 3s));

    auto records = server->Records();
    std::vector<std::string> order;
    // The connection record is left out, so the comparison covers the messages and the closing
    // alone.
    for (auto& r : records)
        if (r["event"] != "connection") order.push_back(r["event"]);
    // The second game_session is the report made at quit: it follows the log event and still comes
    // before the disconnect.
    EXPECT_EQ(order, (std::vector<std::string>{"init_session", "game_session", "log", "game_session",
                                               "disconnect"}));
}

}  // namespace
