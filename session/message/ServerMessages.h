#pragma once
// The records the session server sends. Each names its event with the EventIO attribute, so a
// handler taking one is bound to that event; a reply is read from its JSON object with members
// matched by name (missing ones keep the values below). Plain values, main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "session/message/ClientMessages.h"
#include "session/message/UserInfo.h"

namespace com::orvane::sdk::message {

using OptionalUsers = std::optional<std::vector<UserInfo>>;

// "init_session": the access token and the player's record.
class SCInitSession {
public:
    OptionalText accessToken;
    std::optional<UserInfo> userInfo;

    static void Reflect(Engine::TypeBuilder<SCInitSession>& t);
};

// "game_session": the server's session id.
class SCGameSession {
public:
    OptionalText id;

    static void Reflect(Engine::TypeBuilder<SCGameSession>& t);
};

// "leader_board": rows of a board.
class SCLeaderBoard {
public:
    OptionalUsers userInfos;
    int32_t leaderBoardId = 0;

    static void Reflect(Engine::TypeBuilder<SCLeaderBoard>& t);
};

// "my_rank": the rows around a player (or one player's rank).
class SCMyRank {
public:
    OptionalUsers userInfos;
    int32_t leaderBoardId = 0;

    static void Reflect(Engine::TypeBuilder<SCMyRank>& t);
};

// "range_board": the rows of a score range.
class SCRangeBoard {
public:
    OptionalUsers userInfos;
    int32_t leaderBoardId = 0;
    int32_t offset = 0;
    int32_t count = 0;

    static void Reflect(Engine::TypeBuilder<SCRangeBoard>& t);
};

// "rank_notify": the player's neighbours changed.
class SCRankNotify {
public:
    int64_t rankBelowFrom = 0;
    int64_t rankBelowTo = 0;
    std::optional<UserInfo> below;
    std::optional<UserInfo> above;
    int64_t rankAboveFrom = 0;
    int64_t rankAboveTo = 0;
    int32_t leaderBoardId = 0;

    static void Reflect(Engine::TypeBuilder<SCRankNotify>& t);
    bool operator==(const SCRankNotify&) const = default;
};

// "update_rank": a player's new rank out of the board's total.
class SCUpdateRank {
public:
    OptionalText id;
    int64_t rank = 0;
    int64_t total = 0;
    int32_t leaderBoardId = 0;

    static void Reflect(Engine::TypeBuilder<SCUpdateRank>& t);
    bool operator==(const SCUpdateRank&) const = default;
};

// "user_info": one user's record.
class SCUserInfo {
public:
    std::optional<UserInfo> userInfo;
    OptionalText userId;

    static void Reflect(Engine::TypeBuilder<SCUserInfo>& t);
};

}  // namespace com::orvane::sdk::message
