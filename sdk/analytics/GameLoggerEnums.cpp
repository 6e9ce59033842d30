/*
 * Registers the text names of the play and advert enumerations and turns their values into the
 * names used in events. The three EventName overloads share one template, which looks the name up
 * in the registered tables.
 */
#include "sdk/analytics/GameLoggerEnums.h"

#include <cctype>
#include "engine/core/reflection/FieldTraits.h"

// A new enumeration member needs an entry in its table here as well; without a name it would be
// logged as its number.
ENGINE_ENUM_NAMES(Orvane::GameLoggerLevelPlayState, {Orvane::GameLoggerLevelPlayState::PLAY, "PLAY"},
                  {Orvane::GameLoggerLevelPlayState::WIN, "WIN"},
                  {Orvane::GameLoggerLevelPlayState::LOSE, "LOSE"})
ENGINE_ENUM_NAMES(Orvane::GameLoggerAdsType, {Orvane::GameLoggerAdsType::INTERSTITIAL, "INTERSTITIAL"},
                  {Orvane::GameLoggerAdsType::REWARDED, "REWARDED"},
                  {Orvane::GameLoggerAdsType::REWARDED_INTER, "REWARDED_INTER"},
                  {Orvane::GameLoggerAdsType::OPEN_ADS, "OPEN_ADS"})
ENGINE_ENUM_NAMES(Orvane::GameLoggerAdsState, {Orvane::GameLoggerAdsState::SHOW, "SHOW"},
                  {Orvane::GameLoggerAdsState::COMPLETE, "COMPLETE"},
                  {Orvane::GameLoggerAdsState::FAIL, "FAIL"})

namespace Orvane {

namespace {
template <class E>
std::string Capitalised(E value) {
    const char* member = Engine::EnumName(value);
    // A value outside the enumeration is written by its number.
    std::string name = member ? member : std::to_string(static_cast<int32_t>(value));
    // The cast to unsigned char is required because toupper is undefined for negative values other
    // than EOF, and plain char may be signed. A number such as "7" passes through unchanged.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
}  // namespace

std::string EventName(GameLoggerLevelPlayState state) {
    return Capitalised(state);
}
std::string EventName(GameLoggerAdsType type) {
    return Capitalised(type);
}
std::string EventName(GameLoggerAdsState state) {
    return Capitalised(state);
}

}  // namespace Orvane
