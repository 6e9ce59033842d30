// The session client's rules that need no server: the version number, the maps sent on "log"
// and "update_property", holding events, the session reply's log line and stored record, and the
// SDK's queries each answered once by its own reply.
#include <gtest/gtest.h>
#include <stdexcept>
#include "engine/core/objects/SceneObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "sdk/config/OrvaneConfig.h"
#include "session/logger/ParameterMaps.h"
#include "session/logger/ServerLogger.h"
#include "tests/session/SessionFixture.h"

using namespace com::orvane::sdk::message;
using Orvane::OrvaneSdk;
using Orvane::ParameterList;
using Orvane::StringMap;
using Orvane::Value;

namespace {

// Checks the parts of ServerLogger that work without a server. The version parser and the
// SessionMaps builders are called directly. The offline fixture puts a ServerLogger on a scene
// object and hands replies straight to its handlers. A Step comes first in those tests because the
// connection, and with it the holding of events, exists only after a frame. Events then wait until
// a game session reply brings an id, and what goes out is read as the socket manager's pending
// emits.
TEST(ServerLoggerVersion, TakesTheMinorNumberOfTheAcceptedForms) {
    struct Case {
        const char* text;
        int32_t version;  // -1: the format error
    };
    // A two-part text gives its second number whatever the first is, so "3.4" gives 4. The
    // three-part texts accepted here all start with 1: "1.3.9" gives 3, while "3.4.5" is an error.
    for (const Case& c :
         {Case{"1.12", 12}, Case{"3.4", 4}, Case{"1.3.9", 3}, Case{"1.7.2", 7}, Case{"1.0.0", 0},
          Case{"3.4.5", -1}, Case{"1", -1}, Case{"", -1}, Case{"1.x", -1}, Case{"x.2.1", -1}}) {
        if (c.version >= 0) {
            EXPECT_EQ(ServerLogger::GetAppVersion(c.text), c.version) << c.text;
            continue;
        }
        // Caught by hand instead of with EXPECT_THROW so that the message can be compared too.
        // ADD_FAILURE does not end the test, so the remaining cases still run.
        try {
            ServerLogger::GetAppVersion(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...")
                << c.text;
        }
    }
}

TEST(ServerLoggerMaps, LogPayloadKeepsTheCallersOrderThenNamesTheEvent) {
    TestSupport::LogCapture log;
    EXPECT_EQ(SessionMaps::LogPayload("log_play", {"level", 5, "state", "WIN"}),
              (StringMap{{"level", "5"}, {"state", "WIN"}, {"event", "log_play"}}));
    // A pair is dropped when either half is null: "gone" has no value and "x" has no key. Neither
    // drop logs anything, as the empty capture below shows.
    EXPECT_EQ(SessionMaps::LogPayload("log_ads", {"ratio", 0.5f, "ok", true, "gone", Value(), Value(), "x"}),
              (StringMap{{"ratio", "0.5"}, {"ok", "True"}, {"event", "log_ads"}}));
    EXPECT_TRUE(log.lines.empty());

    // A repeated key keeps its first value; the caller's "event" never replaces the event name.
    EXPECT_EQ(
        SessionMaps::LogPayload("log_play", {"level", 1, "event", "forged", "level", 2, "state", "WIN"}),
        (StringMap{{"level", "1"}, {"state", "WIN"}, {"event", "log_play"}}));
    // One call gives one warning, though two different pairs were left out: the caller's "event"
    // and the second "level".
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("ServerLogger: log_play: the pair \"event\" is skipped"));
    EXPECT_TRUE(log.Contains("repeated keys keep their first value (level)"));
}

TEST(ServerLoggerMaps, PropertiesSkipTheUnpairedLastElementAndNullPairs) {
    TestSupport::LogCapture log;
    // Nine elements make four pairs and a lone "level". The pairs with a null key or a null value
    // go, and "coins" ends as 45 because here the last value wins, the opposite of LogPayload.
    EXPECT_EQ(SessionMaps::Properties({"coins", 40, Value(), "x", "name", Value(), "coins", 45, "level"}),
              (StringMap{{"coins", "45"}}));
    EXPECT_TRUE(log.Contains("UpdateProperty got 9 elements; the unpaired last one is skipped"));
    EXPECT_EQ(SessionMaps::Properties({"a", "1"}), (StringMap{{"a", "1"}}));
    // Still one after both calls: the null pairs and the even list add no warning of their own.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

class ServerLoggerOffline : public TestSupport::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        logger = Engine::SceneObject::Create("Session")->AddComponent<ServerLogger>();
        // Set before any frame runs, since the first Step is when the component sets up its
        // connection.
        logger->autoConnect = false;
    }
    void TearDown() override {
        // The flood test's hook holds references to its local variables, so it must be gone before
        // the base fixture's TearDown or a later test can trigger a save.
        Engine::Storage::SetBeforeRenameHook(nullptr);
        // This flag is static and would otherwise reach the next test, where a query made before
        // init must be answered with null.
        OrvaneSdk::isInitialized = false;
        SessionFixture::TearDown();
    }
    ServerLogger* logger = nullptr;
};

TEST_F(ServerLoggerOffline, HoldsOnlyEventsWithPairsOnceTheConnectionIsSetUp) {
    EXPECT_EQ(ServerLogger::Instance(), logger);
    logger->Log("log_play", {"level", 1});
    EXPECT_EQ(logger->HeldEvents(), 0u) << "no connection yet";
    Step();
    EXPECT_EQ(RemotePref::Instance().LaunchCount, 1);
    // A key without a value makes no pair, so this is treated like the empty list on the next
    // line.
    logger->Log("log_play", {"level"});
    logger->Log("log_play", {});
    EXPECT_EQ(logger->HeldEvents(), 0u);
    logger->Log("log_play", {"level", 1});
    logger->LogAdRevenue("admob_sdk", 0.25, "USD", {});
    logger->LogIAP("coins", 0.99, "EUR", "", {"odd"});  // an odd list in all: nothing
    // The two are the second complete log_play and the ad revenue, which is held although its own
    // list is empty.
    EXPECT_EQ(logger->HeldEvents(), 2u);
    EXPECT_EQ(logger->SocketManager()->PendingEmits(), 0u) << "nothing goes out before a session id";
}

TEST_F(ServerLoggerOffline, HeldEventsAreBoundedAsTheClientsBufferWithOneWarning) {
    Step();
    // Read from the client's options, so the test follows the limit when it changes.
    const size_t bound = logger->SocketManager()->Options().maxBufferedEmits;
    // Three events too many: by the warning's text the ones lost are the oldest, levels 0, 1 and
    // 2. Only the number left is checked, and the three drops share one warning.
    for (size_t i = 0; i < bound + 3; ++i) logger->Log("log_play", {"level", static_cast<int>(i)});
    EXPECT_EQ(logger->HeldEvents(), bound);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("analytics events wait for a session id; the oldest are dropped"));

    SCGameSession reply;
    reply.id = "s-1";
    logger->OnGameSession(reply);
    EXPECT_EQ(logger->HeldEvents(), 0u);
    EXPECT_EQ(logger->SocketManager()->PendingEmits(), bound) << "the held ones go out";
}

TEST_F(ServerLoggerOffline, SessionReplyIsStoredAndLoggedWithoutItsToken) {
    Step();
    SCInitSession reply;
    reply.accessToken = "0123456789abcdef";
    reply.userInfo.emplace();
    reply.userInfo->id = "u1";
    logger->OnInitSession(reply);

    // The x delimiter is needed because the text itself contains a closing parenthesis followed by
    // a quote, which would end a plain raw string. The match stops after the id, leaving the other
    // user fields free to change.
    EXPECT_TRUE(log.Contains(R"x(OnInitSession: {"accessToken":"(hidden)","userInfo":{"id":"u1",)x"));
    EXPECT_FALSE(log.Contains("0123456789abcdef"));
    EXPECT_EQ(logger->SocketManager()->PendingEmits(), 1u) << "the session report asking for the id";

    // Drops the loaded record, so the next Instance() has to read what was really stored instead
    // of the object still in memory.
    RemotePref::Unload();
    EXPECT_EQ(RemotePref::Instance().AccessToken, "0123456789abcdef");
    ASSERT_TRUE(RemotePref::Instance().UserInfo);
    EXPECT_EQ(RemotePref::Instance().UserInfo->id, "u1");
}

TEST_F(ServerLoggerOffline, AFloodOfRepliesCostsASaveAndALinePerIntervalNotPerReply) {
    Step();
    int saves = 0;
    Engine::Storage::SetBeforeRenameHook([&](const std::filesystem::path& temp) {
        // rfind with position 0 is a starts-with test. Only writes of the PlayerPrefs file count;
        // other stored files pass through the same hook.
        saves += temp.filename().string().rfind(Engine::PlayerPrefs::kFileName, 0) == 0;
    });
    int raised = 0;
    logger->OnUpdateRank +=
        Engine::Delegate<const SCUpdateRank&>::Lambda([&](const SCUpdateRank&) { ++raised; });
    // Counting starts here so that lines from the set-up frame are left out.
    size_t from = log.lines.size();
    auto lines = [&](const std::string& prefix) {
        int n = 0;
        for (size_t i = from; i < log.lines.size(); ++i) n += log.lines[i].second.rfind(prefix, 0) == 0;
        return n;
    };

    // One frame's flood: a reply and its repeats, then replies with a new token each, then pushes.
    SCInitSession reply;
    reply.accessToken = "tok-0";
    reply.userInfo.emplace();
    reply.userInfo->id = "u1";
    for (int i = 0; i < 1000; ++i) logger->OnInitSession(reply);
    EXPECT_EQ(saves, 1) << "the first reply is saved at once; its repeats change nothing";
    for (int i = 1; i <= 1000; ++i) {
        // Each token differs, so unlike the repeats above every reply changes the record, and only
        // the interval holds the saves back.
        reply.accessToken = "tok-" + std::to_string(i);
        logger->OnInitSession(reply);
    }
    EXPECT_EQ(saves, 1) << "changes within the interval wait for it";
    SCUpdateRank rank;
    rank.id = "u1";
    rank.rank = 3;
    rank.leaderBoardId = 1;
    for (int i = 0; i < 1000; ++i) logger->ReceiveUpdateRank(rank);
    rank.rank = 4;
    logger->ReceiveUpdateRank(rank);
    EXPECT_EQ(raised, 2) << "identical pushes within a frame raise their event once";
    EXPECT_EQ(lines("OnInitSession: "), 1);
    EXPECT_EQ(lines("ReceiveUpdateRank: "), 1);
    EXPECT_EQ(logger->SocketManager()->PendingEmits(), 1u) << "one session report for the connection";

    Step(4, 0.25);  // a second later the skipped lines are counted
    // 2000 replies came in and one was logged, which leaves 1999. For the rank, 1001 pushes held
    // two distinct ones; the first was logged, so 1 is left, and identical repeats are not
    // counted.
    EXPECT_TRUE(log.Contains("OnInitSession: ... (1999 more not logged since the last line)"));
    EXPECT_TRUE(log.Contains("ReceiveUpdateRank: ... (1 more not logged since the last line)"));
    // Four more seconds, five in all since the flood, which takes the run past the save interval.
    Step(16, 0.25);
    EXPECT_EQ(saves, 2) << "the latest record is saved once the interval has passed";
    // The summary line starts with the same prefix, so it is the second one counted.
    EXPECT_EQ(lines("OnInitSession: "), 2);

    reply.accessToken = "tok-last";
    logger->OnInitSession(reply);
    logger->OnApplicationPause(true);
    EXPECT_EQ(saves, 3) << "a pause saves a change still waiting";
    Engine::Storage::SetBeforeRenameHook(nullptr);
    // Reading back from the store shows that the third save held the newest token and not
    // tok-1000.
    RemotePref::Unload();
    EXPECT_EQ(RemotePref::Instance().AccessToken, "tok-last");
}

TEST_F(ServerLoggerOffline, InitGivesTheConfiguredIdAndVersion) {
    Step();
    ServerLogger::Init();
    EXPECT_TRUE(log.Contains("Init ServerLogger"));
    EXPECT_EQ(logger->appId, Orvane::OrvaneConfig::CONFIG.orvaneAppId);
    EXPECT_EQ(logger->appVersion, ServerLogger::GetAppVersion());
}

TEST_F(ServerLoggerOffline, EachQueryIsAnsweredOnceByItsOwnReply) {
    std::vector<std::string> heard;
    // The inner lambda is generic, so one helper serves both the leader board and the my-rank
    // callbacks. A null pointer is recorded as ":null".
    auto listen = [&](std::string who) {
        return [&heard, who](const auto* sc) {
            heard.push_back(who + (sc ? ":" + std::to_string(sc->leaderBoardId) : ":null"));
        };
    };
    auto board = [](int32_t id) {
        SCLeaderBoard sc;
        sc.leaderBoardId = id;
        return sc;
    };
    auto rank = [](int32_t id) {
        SCMyRank sc;
        sc.leaderBoardId = id;
        return sc;
    };
    // Asked before the SDK is initialized, so it is answered with null and leaves no waiter behind
    // to take a later reply.
    OrvaneSdk::GetTopRank(1, 10, std::nullopt, listen("before init"));
    Step();
    OrvaneSdk::isInitialized = true;
    OrvaneSdk::GetTopRank(1, 1, std::nullopt, listen("top a"));
    OrvaneSdk::GetTopRank(2, 1, std::nullopt, listen("top b"));
    OrvaneSdk::GetTopRank(1, 5, std::nullopt, listen("top c"));
    // Although it names a board like GetTopRank, this query is answered by a my-rank reply. That
    // is why "nearby:1" comes last in the list below and the third reply for board 1 does not
    // reach it.
    OrvaneSdk::GetNearbyMyRank(1, 2, 2, std::nullopt, listen("nearby"));
    OrvaneSdk::GetMyRank(3, listen("mine"));
    int raised = 0;
    logger->OnLeaderBoard +=
        Engine::Delegate<const SCLeaderBoard&>::Lambda([&](const SCLeaderBoard&) { ++raised; });

    // Replies are matched by board, and the oldest query for that board goes first: 2 answers "top
    // b", 9 nobody, the first 1 "top a", the second "top c", and the last 1 finds no one waiting.
    for (int32_t id : {2, 9, 1, 1, 1}) logger->ReceiveLeaderBoard(board(id));
    // Board 3 answers "mine" first although "nearby" was asked earlier, so age decides only
    // between queries for the same board.
    for (int32_t id : {3, 1}) logger->ReceiveMyRank(rank(id));

    EXPECT_EQ(heard, (std::vector<std::string>{"before init:null", "top b:2", "top a:1", "top c:1", "mine:3",
                                               "nearby:1"}));
    EXPECT_EQ(raised, 5) << "the public event hears every reply";
    EXPECT_EQ(logger->leaderBoardWaiters.count(), 0u);
    EXPECT_EQ(logger->myRankWaiters.count(), 0u);
    EXPECT_TRUE(log.Contains(R"(ReceiveLeaderBoard: {"userInfos":null,"leaderBoardId":2})"));

    // User records carry no board: each reply answers the oldest query.
    std::vector<std::string> users;
    for (const char* who : {"u1", "u2"})
        OrvaneSdk::GetUserInfo(who, std::nullopt, [&users, who](const SCUserInfo* sc) {
            users.push_back(std::string(who) + "=" + sc->userId.value_or(""));
        });
    // One reply more than there are queries: "u3" finds no waiter and must not call an earlier
    // callback again.
    for (const char* id : {"u1", "u2", "u3"}) {
        SCUserInfo sc;
        sc.userId = id;
        logger->ReceiveUserInfo(sc);
    }
    EXPECT_EQ(users, (std::vector<std::string>{"u1=u1", "u2=u2"}));
}

}  // namespace
