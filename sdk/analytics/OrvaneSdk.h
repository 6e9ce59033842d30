#pragma once
// The SDK facade the game talks to. Every operation does nothing until isInitialized is set by
// the SDK start-up (once, no way back). Parameter lists belong to the caller; the facade copies
// them before adding its own pairs. Main thread.
//
//   OrvaneSdk::LogPlay(GameLoggerLevelPlayState::WIN, {"level", 5});
//     -> "log_play" with "level", 5, "state", "WIN"
//   OrvaneSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "level_fail");
//     -> "log_ads" with "type", "INTERSTITIAL", "state", "SHOW", "placement", "level_fail",
//        plus the analytics event "ad_show_interstitial" and the attribution show event
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "sdk/analytics/GameLoggerEnums.h"
#include "sdk/config/Value.h"

namespace com::orvane::sdk::message {
class SCLeaderBoard;
class SCMyRank;
class SCUserInfo;
}  // namespace com::orvane::sdk::message

namespace Orvane {

class OrvaneSdk {
public:
    // Unix time (UTC, whole seconds) of the first run on this device; set by the start-up. A
    // double, which holds it exactly (a float is off by up to 64 s today).
    static inline double timeInstall = 0;
    static inline bool isInitialized = false;

    // The SDK start-up, run by the splash on its first frame (defined in startup/, the target
    // above the SDK and the session client that links every service it starts): the install
    // time (stored exactly on the first run, "pref_time_install_seconds"; an install that has
    // only the older float "pref_time_install" keeps that value), then, only once the splash
    // exists, the services in order and isInitialized. A step that raises is logged and leaves
    // the later steps and isInitialized off. The services start once per run; a later call only
    // warns.
    static void RuntimeInit();

    // "log_play": the caller's pairs, then "state" and the state's name.
    static void LogPlay(GameLoggerLevelPlayState state, const ParameterList& keyValues = {});
    // "log_ads": the caller's pairs, then "type", "state" and "placement"; then the fixed
    // analytics and attribution events of interstitial shows, rewarded shows and completions.
    static void LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                       const ParameterList& keyValues = {});
    static void LogIAP(double localizedPrice, const std::string& isoCurrencyCode);

    // Player properties and leaderboard queries, answered by the session server client (defined
    // in session/logger beside it, so a caller links `session`). Each query's callback is called
    // once: at once with null when the SDK is not initialised or there is no session client,
    // otherwise with its reply. Replies carry no request id: a leaderboard or rank query takes
    // the first reply about its board that no earlier query of its kind is waiting for (GetMyRank
    // and GetNearbyMyRank share the my_rank replies), a user query the next user_info reply. A
    // reply that never comes leaves it uncalled.
    using Keys = std::optional<std::vector<std::string>>;
    using UserInfoCallback = std::function<void(const com::orvane::sdk::message::SCUserInfo*)>;
    using LeaderBoardCallback = std::function<void(const com::orvane::sdk::message::SCLeaderBoard*)>;
    using MyRankCallback = std::function<void(const com::orvane::sdk::message::SCMyRank*)>;

    static void UpdateUserInfo(const ParameterList& keyValues);
    static void GetMyUserInfo(const Keys& keys, UserInfoCallback actionGetUserInfo);
    static void GetUserInfo(const std::optional<std::string>& userId, const Keys& keys,
                            UserInfoCallback actionGetUserInfo);
    // The rows 0..numRow of a board.
    static void GetTopRank(int32_t boardId, int32_t numRow, const Keys& key,
                           LeaderBoardCallback actionGetLeaderBoard);
    static void GetNearbyMyRank(int32_t boardId, int32_t numAbove, int32_t numBelow, const Keys& key,
                                MyRankCallback actionGetMyRank);
    static void GetMyRank(int32_t boardId, MyRankCallback actionGetMyRank);
};

}  // namespace Orvane
