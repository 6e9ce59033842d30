#pragma once
// The play and advert moments the SDK logs, and the names written for them in events: the
// member name with its first character in upper case ("PLAY", "REWARDED_INTER").
#include <cstdint>
#include <string>

namespace Orvane {

enum class GameLoggerLevelPlayState : int32_t { PLAY = 0, WIN = 1, LOSE = 2 };
enum class GameLoggerAdsType : int32_t { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };
enum class GameLoggerAdsState : int32_t { SHOW = 0, COMPLETE = 1, FAIL = 2 };

std::string EventName(GameLoggerLevelPlayState state);
std::string EventName(GameLoggerAdsType type);
std::string EventName(GameLoggerAdsState state);

}  // namespace Orvane
