// The message records on the wire: members in declaration order with null for what has no
// value, replies read by member name, and replies that do not fit their record.
#include <gtest/gtest.h>
#include "engine/core/runtime/Application.h"
#include "session/message/EventIO.h"
#include "session/message/ServerMessages.h"

using namespace com::orvane::sdk::message;
using Orvane::JsonFieldError;
using Orvane::OrderedJson;
using Orvane::ReadJson;
using Orvane::ToCompactJsonText;

namespace {

TEST(MessageJson, OutgoingRecordsWriteEveryMemberInOrder) {
    CSInitSession init;
    EXPECT_EQ(init.packageName, Engine::Application::identifier());
    // The default time zone depends on the machine, so it is only checked for being there and then
    // replaced by a fixed value for the text comparison.
    EXPECT_FALSE(init.timeZone.value_or("").empty());
    init.timeZone = "Europe/Berlin";
    init.platform = 4;
    init.version = 7;
    init.launchCount = 2;
    init.appId = 1;
    EXPECT_EQ(ToCompactJsonText(init),
              R"({"accessToken":null,"platform":4,"version":7,"timeZone":"Europe/Berlin","advertId":null,)"
              R"("remoteConfigId":0,"launchCount":2,"packageName":")" +
                  Engine::Application::identifier() + R"(","appId":1,"properties":null})");

    CSGameSession session;
    // As a double, 12.1f is about 12.1000004. The expected 12.1 shows that a float is written with
    // the digits a float needs.
    session.sessionTime = 12.1f;
    session.launchCount = 3;
    session.actions = {4, 2};
    EXPECT_EQ(ToCompactJsonText(session),
              R"({"sessionTime":12.1,"launchCount":3,"sessionId":null,"actions":[4,2]})");

    CSUpdateProperty update;
    // "score_1" goes in before "name" and must come out that way, so the map keeps insertion order
    // and does not sort its keys.
    update.keyValues["score_1"] = "40";
    update.keyValues["name"] = "Bo";
    update.properties = std::vector<std::string>{"score_1"};
    EXPECT_EQ(ToCompactJsonText(update),
              R"({"keyValues":{"score_1":"40","name":"Bo"},"properties":["score_1"]})");

    CSRangeBoard range;
    // The double members keep a decimal point even at zero ("endScore":0.0), unlike the integer
    // members.
    range.startScore = 0.5;
    range.endScoreInclusive = true;
    EXPECT_EQ(ToCompactJsonText(range),
              R"({"leaderBoardId":0,"startScore":0.5,"startScoreInclusive":false,)"
              R"("endScore":0.0,"endScoreInclusive":true,"offset":0,"count":0,"properties":null})");
}

TEST(MessageJson, RecordsNameTheirEvents) {
    // A type that is not registered gives "?", so the comparison fails with readable text instead
    // of following a null pointer.
    auto eventOf = [](const Engine::TypeInfo* t) {
        return t ? t->Attribute<EventIO>()->Name : std::string("?");
    };
    using R = Engine::TypeRegistry;
    EXPECT_EQ(eventOf(R::Of<CSInitSession>()), "init_session");
    EXPECT_EQ(eventOf(R::Of<SCInitSession>()), "init_session");
    EXPECT_EQ(eventOf(R::Of<CSFetchRank>()), "fetch_rank");
    EXPECT_EQ(eventOf(R::Of<SCRankNotify>()), "rank_notify");
    EXPECT_EQ(eventOf(R::Of<SCUpdateRank>()), "update_rank");
    // UserInfo travels only inside other records. It is registered but has no event of its own.
    EXPECT_EQ(R::Of<UserInfo>()->Attribute<EventIO>(), nullptr);
    EXPECT_EQ(R::NameOf<SCGameSession>(), "com.orvane.sdk.message.SCGameSession");
}

TEST(MessageJson, RepliesAreReadByMemberName) {
    // Covers the lenient side of reading: unknown members are ignored, a null object leaves its
    // optional empty, and property values that are not strings are turned into text.
    auto notify = ReadJson<SCRankNotify>(OrderedJson::parse(
        R"({"leaderBoardId":2,"above":{"properties":{"score_2":"90","level":7,"vip":true,"gone":null},"id":"u3"},)"
        R"("below":null,"rankAboveFrom":4000000000,"unknown":[1]})"));
    EXPECT_EQ(notify.leaderBoardId, 2);
    // Larger than 2147483647, so this member must hold more than a signed 32-bit integer can.
    EXPECT_EQ(notify.rankAboveFrom, 4000000000);
    EXPECT_FALSE(notify.below);
    ASSERT_TRUE(notify.above);
    EXPECT_EQ(notify.above->id, "u3");
    EXPECT_EQ(notify.above->rank, 0) << "missing members keep their defaults";
    // The null entry "gone" is left out of the map. The boolean becomes "true" in JSON spelling,
    // not the "True" of the log payload.
    EXPECT_EQ(*notify.above->properties,
              (Orvane::StringMap{{"score_2", "90"}, {"level", "7"}, {"vip", "true"}}));

    auto board = ReadJson<SCLeaderBoard>(
        OrderedJson::parse(R"({"userInfos":[{"id":"a","rank":1},{"id":"b","rank":2}]})"));
    ASSERT_TRUE(board.userInfos);
    ASSERT_EQ(board.userInfos->size(), 2u);
    EXPECT_EQ((*board.userInfos)[1].id, "b");
    EXPECT_EQ(ReadJson<SCUserInfo>(OrderedJson::parse(R"({"userInfo":null})")).userInfo, std::nullopt);
}

TEST(MessageJson, RepliesThatDoNotFitNameTheMember) {
    struct Case {
        const char* json;
        const char* member;
    };
    // Each case pairs a document with the path its error must begin with, built from member names
    // and list indexes. 2147483648 is one more than a 32-bit rank can hold, and 1.5 is refused
    // rather than rounded.
    for (const Case& c : {Case{R"([1])", "the document"}, Case{R"({"id":5})", "id"},
                          Case{R"({"userInfos":{"id":"a"}})", "userInfos"},
                          Case{R"({"userInfos":[{"rank":"first"}]})", "userInfos[0].rank"},
                          Case{R"({"userInfos":[{"rank":2147483648}]})", "userInfos[0].rank"},
                          Case{R"({"userInfos":[{"rank":1.5}]})", "userInfos[0].rank"},
                          Case{R"({"userInfos":[null]})", "userInfos[0]"},
                          Case{R"({"userInfos":[{"properties":{"k":[1]}}]})", "userInfos[0].properties.k"}}) {
        try {
            // The "id" case needs a record with a top-level id, so it reads SCGameSession. The
            // others go through the nested user list of SCRangeBoard.
            if (std::string(c.member) == "id")
                ReadJson<SCGameSession>(OrderedJson::parse(c.json));
            else
                ReadJson<SCRangeBoard>(OrderedJson::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonFieldError& e) {
            // Searching backwards from position 0 can only match at the very start, so this checks
            // the prefix "<member>: expected" and leaves the rest of the message open.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.member) + ": expected", 0), 0u) << e.what();
        }
    }
    try {
        // 1e300 is a valid double but far above the largest float, about 3.4e38. It must be
        // refused rather than become infinity.
        ReadJson<CSGameSession>(OrderedJson::parse(R"({"sessionTime":1e300})"));
        ADD_FAILURE() << "a float member took a double beyond its range";
    } catch (const JsonFieldError& e) {
        EXPECT_STREQ(e.what(), "sessionTime: expected a number in range");
    }
}

}  // namespace
