/*
 * Tells the connection how to route and read what the server sends: EventIO names the event that
 * leads to a handler taking the record, and JsonFields pairs JSON members with fields. Reading
 * goes by name, so the key texts must match the server's exactly, while the order of the Add calls
 * does not affect it. A misspelt key raises no compile error; its field just keeps the default.
 */
#include "session/message/ServerMessages.h"

#include "session/message/EventIO.h"
#include "session/message/Events.h"

namespace com::orvane::sdk::message {

using Orvane::JsonFields;

void SCInitSession::Reflect(Engine::TypeBuilder<SCInitSession>& t) {
    using C = SCInitSession;
    // userInfo is a nested record with a field list of its own, registered in UserInfo.cpp.
    t.Attribute(EventIO(Events::INIT_SESSION))
        .Attribute(JsonFields<C>().Add("accessToken", &C::accessToken).Add("userInfo", &C::userInfo));
}

void SCGameSession::Reflect(Engine::TypeBuilder<SCGameSession>& t) {
    // A reply without an id leaves the field without a value, which does not release the events
    // ServerLogger holds: that takes a non-empty id.
    t.Attribute(EventIO(Events::GAME_SESSION))
        .Attribute(JsonFields<SCGameSession>().Add("id", &SCGameSession::id));
}

void SCLeaderBoard::Reflect(Engine::TypeBuilder<SCLeaderBoard>& t) {
    using C = SCLeaderBoard;
    t.Attribute(EventIO(Events::LEADER_BOARD))
        .Attribute(JsonFields<C>().Add("userInfos", &C::userInfos).Add("leaderBoardId", &C::leaderBoardId));
}

void SCMyRank::Reflect(Engine::TypeBuilder<SCMyRank>& t) {
    using C = SCMyRank;
    // Answers both CSMyRank and CSFetchRank. The record holds the board id but nothing that tells
    // which of the two requests it belongs to.
    t.Attribute(EventIO(Events::MY_RANK))
        .Attribute(JsonFields<C>().Add("userInfos", &C::userInfos).Add("leaderBoardId", &C::leaderBoardId));
}

void SCRangeBoard::Reflect(Engine::TypeBuilder<SCRangeBoard>& t) {
    using C = SCRangeBoard;
    t.Attribute(EventIO(Events::RANGE_BOARD))
        .Attribute(JsonFields<C>()
                       .Add("userInfos", &C::userInfos)
                       .Add("leaderBoardId", &C::leaderBoardId)
                       .Add("offset", &C::offset)
                       .Add("count", &C::count));
}

void SCRankNotify::Reflect(Engine::TypeBuilder<SCRankNotify>& t) {
    using C = SCRankNotify;
    // No client record uses this event, so it arrives as a push. below and above are optional, so
    // a message without a neighbour on one side differs from one with an empty record.
    t.Attribute(EventIO(Events::RANK_NOTIFY))
        .Attribute(JsonFields<C>()
                       .Add("rankBelowFrom", &C::rankBelowFrom)
                       .Add("rankBelowTo", &C::rankBelowTo)
                       .Add("below", &C::below)
                       .Add("above", &C::above)
                       .Add("rankAboveFrom", &C::rankAboveFrom)
                       .Add("rankAboveTo", &C::rankAboveTo)
                       .Add("leaderBoardId", &C::leaderBoardId));
}

void SCUpdateRank::Reflect(Engine::TypeBuilder<SCUpdateRank>& t) {
    using C = SCUpdateRank;
    t.Attribute(EventIO(Events::UPDATE_RANK))
        .Attribute(JsonFields<C>()
                       .Add("id", &C::id)
                       .Add("rank", &C::rank)
                       .Add("total", &C::total)
                       .Add("leaderBoardId", &C::leaderBoardId));
}

void SCUserInfo::Reflect(Engine::TypeBuilder<SCUserInfo>& t) {
    using C = SCUserInfo;
    // userId stands beside the record, so the user can still be named when userInfo has no value.
    t.Attribute(EventIO(Events::USER_INFO))
        .Attribute(JsonFields<C>().Add("userInfo", &C::userInfo).Add("userId", &C::userId));
}

}  // namespace com::orvane::sdk::message

namespace M = com::orvane::sdk::message;
ENGINE_REGISTER_TYPE(M::SCInitSession, "com.orvane.sdk.message.SCInitSession")
ENGINE_REGISTER_TYPE(M::SCGameSession, "com.orvane.sdk.message.SCGameSession")
ENGINE_REGISTER_TYPE(M::SCLeaderBoard, "com.orvane.sdk.message.SCLeaderBoard")
ENGINE_REGISTER_TYPE(M::SCMyRank, "com.orvane.sdk.message.SCMyRank")
ENGINE_REGISTER_TYPE(M::SCRangeBoard, "com.orvane.sdk.message.SCRangeBoard")
ENGINE_REGISTER_TYPE(M::SCRankNotify, "com.orvane.sdk.message.SCRankNotify")
ENGINE_REGISTER_TYPE(M::SCUpdateRank, "com.orvane.sdk.message.SCUpdateRank")
ENGINE_REGISTER_TYPE(M::SCUserInfo, "com.orvane.sdk.message.SCUserInfo")
