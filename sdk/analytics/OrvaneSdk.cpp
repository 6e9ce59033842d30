/*
 * Turns game events into calls on the parameter logger, the analytics manager and the attribution
 * manager. Play and advert events copy the caller's list, gain the SDK's own pairs and pass
 * through FanOut; some advert events then also go to Firebase and Adjust, while purchases go to
 * Adjust alone. An event that arrives while isInitialized is false is dropped, not queued.
 */
#include "sdk/analytics/OrvaneSdk.h"

#include "engine/core/logging/Log.h"
#include "sdk/analytics/AdjustManager.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/OrvaneLogger.h"

namespace Orvane {

namespace {
void FanOut(const std::string& eventName, const ParameterList& parameters) {
    if (OrvaneLogger* logger = OrvaneLogger::Instance())
        logger->Log(eventName, parameters);
    else
        Engine::Debug::LogWarning("OrvaneSdk: no OrvaneLogger, " + eventName + " not logged");
}
}  // namespace

void OrvaneSdk::LogPlay(GameLoggerLevelPlayState state, const ParameterList& keyValues) {
    if (!isInitialized) return;
    ParameterList list = keyValues;
    // The caller's list must hold whole pairs: {"level"} plus these two makes three elements, an
    // odd count that HasPairs rejects.
    list.insert(list.end(), {Value("state"), Value(EventName(state))});
    FanOut("log_play", list);
}

void OrvaneSdk::LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                       const ParameterList& keyValues) {
    if (!isInitialized) return;
    ParameterList list = keyValues;
    list.insert(list.end(), {Value("type"), Value(EventName(adsType)), Value("state"),
                             Value(EventName(state)), Value("placement"), Value(placement)});
    FanOut("log_ads", list);

    using T = GameLoggerAdsType;
    using S = GameLoggerAdsState;
    // Any other combination, such as an interstitial completion, ends with the log_ads entry
    // alone.
    if (adsType == T::INTERSTITIAL && state == S::SHOW) {
        FirebaseManager::Log("ad_show_interstitial");
        AdjustManager::ShowInterstitial();
    } else if (adsType == T::REWARDED && state == S::SHOW) {
        FirebaseManager::Log("ad_show_rewarded");
        AdjustManager::ShowRewarded();
    } else if (adsType == T::REWARDED && state == S::COMPLETE) {
        FirebaseManager::Log("ad_complete_rewarded");
        AdjustManager::CompleteRewarded();
    }
}

void OrvaneSdk::LogIAP(double localizedPrice, const std::string& isoCurrencyCode) {
    if (!isInitialized) return;
    AdjustManager::LogIAPRevenue(localizedPrice, isoCurrencyCode);
}

}  // namespace Orvane
