/*
 * Answers a show inside the call itself, a log line first and then the callback if there is one;
 * the banner calls log and do nothing else.
 */
#include "sdk/ads/AdsDebug.h"

#include "engine/core/logging/Log.h"

namespace Orvane {

void AdsDebug::ShowInterstitial(AdClosedCallback onClosed) {
    Engine::Debug::Log("Ads: Show interstitial called");
    if (onClosed) onClosed();
}

void AdsDebug::ShowRewarded(AdRewardedCallback onRewarded) {
    Engine::Debug::Log("Ads: Show reward called");
    if (onRewarded) onRewarded(true);
}

void AdsDebug::ShowBanner() {
    Engine::Debug::Log("Ads: Show banner called");
}

void AdsDebug::HideBanner() {
    Engine::Debug::Log("Ads: Hide banner called");
}

}  // namespace Orvane
