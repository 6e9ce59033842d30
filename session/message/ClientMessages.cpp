/*
 * Ties each client record to its wire form: the EventIO attribute gives the Socket.IO event it is
 * sent on, and the JsonFields list gives its JSON keys with the members behind them.
 * SocketConnection finds the event through the type registry, so a record needs both its Reflect
 * body and its registration at the end. The order of the Add calls is the order of the keys in the
 * sent object, and it follows the declarations in the header.
 */
#include "session/message/ClientMessages.h"

#include "engine/core/runtime/Application.h"
#include "session/message/EventIO.h"
#include "session/message/Events.h"

namespace com::orvane::sdk::message {

using Orvane::JsonFields;

// Both values are read once, at construction, so a record kept for a later connection would carry
// the time zone of the earlier moment. The other fields keep their header defaults until the
// sender fills them.
CSInitSession::CSInitSession()
    : timeZone(Engine::Application::timeZone()), packageName(Engine::Application::identifier()) {}

void CSInitSession::Reflect(Engine::TypeBuilder<CSInitSession>& t) {
    using C = CSInitSession;
    // SCInitSession is registered under the same event name, so the reply comes back on the event
    // of the request. A field added to the class but not listed here would never be sent.
    t.Attribute(EventIO(Events::INIT_SESSION))
        .Attribute(JsonFields<C>()
                       .Add("accessToken", &C::accessToken)
                       .Add("platform", &C::platform)
                       .Add("version", &C::version)
                       .Add("timeZone", &C::timeZone)
                       .Add("advertId", &C::advertId)
                       .Add("remoteConfigId", &C::remoteConfigId)
                       .Add("launchCount", &C::launchCount)
                       .Add("packageName", &C::packageName)
                       .Add("appId", &C::appId)
                       .Add("properties", &C::properties));
}

void CSGameSession::Reflect(Engine::TypeBuilder<CSGameSession>& t) {
    using C = CSGameSession;
    // sessionId has no value before the first reply has supplied one. actions is a plain list, not
    // an optional one, so no entries means an empty list.
    t.Attribute(EventIO(Events::GAME_SESSION))
        .Attribute(JsonFields<C>()
                       .Add("sessionTime", &C::sessionTime)
                       .Add("launchCount", &C::launchCount)
                       .Add("sessionId", &C::sessionId)
                       .Add("actions", &C::actions));
}

void CSUpdateProperty::Reflect(Engine::TypeBuilder<CSUpdateProperty>& t) {
    using C = CSUpdateProperty;
    t.Attribute(EventIO(Events::UPDATE_PROPERTY))
        .Attribute(JsonFields<C>().Add("keyValues", &C::keyValues).Add("properties", &C::properties));
}

void CSLeaderBoard::Reflect(Engine::TypeBuilder<CSLeaderBoard>& t) {
    using C = CSLeaderBoard;
    t.Attribute(EventIO(Events::LEADER_BOARD))
        .Attribute(JsonFields<C>()
                       .Add("leaderBoardId", &C::leaderBoardId)
                       .Add("from", &C::from)
                       .Add("to", &C::to)
                       .Add("properties", &C::properties));
}

void CSMyRank::Reflect(Engine::TypeBuilder<CSMyRank>& t) {
    using C = CSMyRank;
    // Shares its reply event with CSFetchRank: both are answered by an SCMyRank.
    t.Attribute(EventIO(Events::MY_RANK))
        .Attribute(JsonFields<C>()
                       .Add("leaderBoardId", &C::leaderBoardId)
                       .Add("above", &C::above)
                       .Add("below", &C::below)
                       .Add("properties", &C::properties));
}

void CSFetchRank::Reflect(Engine::TypeBuilder<CSFetchRank>& t) {
    using C = CSFetchRank;
    // The request has an event name of its own, but no server record is registered under it; the
    // answer is routed as my_rank.
    t.Attribute(EventIO(Events::FETCH_RANK))
        .Attribute(JsonFields<C>().Add("leaderBoardId", &C::leaderBoardId).Add("userId", &C::userId));
}

void CSRangeBoard::Reflect(Engine::TypeBuilder<CSRangeBoard>& t) {
    using C = CSRangeBoard;
    // Each bound travels with its own inclusive flag, so the two ends of the range are set
    // independently. SCRangeBoard carries leaderBoardId, offset and count too.
    t.Attribute(EventIO(Events::RANGE_BOARD))
        .Attribute(JsonFields<C>()
                       .Add("leaderBoardId", &C::leaderBoardId)
                       .Add("startScore", &C::startScore)
                       .Add("startScoreInclusive", &C::startScoreInclusive)
                       .Add("endScore", &C::endScore)
                       .Add("endScoreInclusive", &C::endScoreInclusive)
                       .Add("offset", &C::offset)
                       .Add("count", &C::count)
                       .Add("properties", &C::properties));
}

void CSUserInfo::Reflect(Engine::TypeBuilder<CSUserInfo>& t) {
    using C = CSUserInfo;
    t.Attribute(EventIO(Events::USER_INFO))
        .Attribute(JsonFields<C>().Add("userId", &C::userId).Add("properties", &C::properties));
}

}  // namespace com::orvane::sdk::message

namespace M = com::orvane::sdk::message;
// The quoted names are separate from the C++ names, so renaming a class leaves its registered name
// unchanged until the text here is edited.
ENGINE_REGISTER_TYPE(M::CSInitSession, "com.orvane.sdk.message.CSInitSession")
ENGINE_REGISTER_TYPE(M::CSGameSession, "com.orvane.sdk.message.CSGameSession")
ENGINE_REGISTER_TYPE(M::CSUpdateProperty, "com.orvane.sdk.message.CSUpdateProperty")
ENGINE_REGISTER_TYPE(M::CSLeaderBoard, "com.orvane.sdk.message.CSLeaderBoard")
ENGINE_REGISTER_TYPE(M::CSMyRank, "com.orvane.sdk.message.CSMyRank")
ENGINE_REGISTER_TYPE(M::CSFetchRank, "com.orvane.sdk.message.CSFetchRank")
ENGINE_REGISTER_TYPE(M::CSRangeBoard, "com.orvane.sdk.message.CSRangeBoard")
ENGINE_REGISTER_TYPE(M::CSUserInfo, "com.orvane.sdk.message.CSUserInfo")
