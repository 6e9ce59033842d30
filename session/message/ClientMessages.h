#pragma once
// The records the client sends to the session server. Each names its event with the EventIO
// attribute and travels as one JSON object with its fields in the order below; a text or list
// without a value is written as null. Plain values, built and sent on the main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/config/JsonFields.h"

namespace com::orvane::sdk::message {

using OptionalText = std::optional<std::string>;
using OptionalTexts = std::optional<std::vector<std::string>>;

// "init_session": opens a session on every connection.
class CSInitSession {
public:
    // Fills timeZone (the device's current zone) and packageName (the application identifier).
    CSInitSession();

    OptionalText accessToken;
    int32_t platform = 0;
    int32_t version = 0;
    OptionalText timeZone;
    OptionalText advertId;
    int32_t remoteConfigId = 0;
    int32_t launchCount = 0;
    OptionalText packageName;
    int32_t appId = 0;
    OptionalTexts properties;

    static void Reflect(Engine::TypeBuilder<CSInitSession>& t);
};

// "game_session": play time and launch count, totals since the client started.
class CSGameSession {
public:
    float sessionTime = 0;
    int32_t launchCount = 0;
    OptionalText sessionId;
    std::vector<int32_t> actions;

    static void Reflect(Engine::TypeBuilder<CSGameSession>& t);
};

// "update_property": player properties, key text to value text.
class CSUpdateProperty {
public:
    Orvane::StringMap keyValues;
    OptionalTexts properties;

    static void Reflect(Engine::TypeBuilder<CSUpdateProperty>& t);
};

// "leader_board": the rows from..to of a board.
class CSLeaderBoard {
public:
    int32_t leaderBoardId = 0;
    int32_t from = 0;
    int32_t to = 0;
    OptionalTexts properties;

    static void Reflect(Engine::TypeBuilder<CSLeaderBoard>& t);
};

// "my_rank": the rows around the player's own.
class CSMyRank {
public:
    int32_t leaderBoardId = 0;
    int32_t above = 0;
    int32_t below = 0;
    OptionalTexts properties;

    static void Reflect(Engine::TypeBuilder<CSMyRank>& t);
};

// "fetch_rank": one user's rank (none: the player's own); answered by "my_rank".
class CSFetchRank {
public:
    int32_t leaderBoardId = 0;
    OptionalText userId;

    static void Reflect(Engine::TypeBuilder<CSFetchRank>& t);
};

// "range_board": the rows whose scores lie in a range.
class CSRangeBoard {
public:
    int32_t leaderBoardId = 0;
    double startScore = 0;
    bool startScoreInclusive = false;
    double endScore = 0;
    bool endScoreInclusive = false;
    int32_t offset = 0;
    int32_t count = 0;
    OptionalTexts properties;

    static void Reflect(Engine::TypeBuilder<CSRangeBoard>& t);
};

// "user_info": one user's record (none: the player's own).
class CSUserInfo {
public:
    OptionalText userId;
    OptionalTexts properties;

    static void Reflect(Engine::TypeBuilder<CSUserInfo>& t);
};

}  // namespace com::orvane::sdk::message
