#pragma once
// A manager without a network, for trying the game's advert flows: every advert is available,
// shows at once (a debug line says so) and is watched to the end, so callbacks run before the
// show returns. There is no banner. Main thread.
#include "sdk/ads/IAdsManager.h"

namespace Orvane {

class AdsDebug final : public IAdsManager {
public:
    void ConstructPaidCallback(AdPaidCallback) override {}
    void ConstructBannerLoadedCallback(Engine::Delegate<>) override {}
    // "Ads: Show interstitial called", then onClosed.
    void ShowInterstitial(AdClosedCallback onClosed) override;
    // "Ads: Show reward called", then onRewarded(true).
    void ShowRewarded(AdRewardedCallback onRewarded) override;
    void SetBannerPosition(AdsBannerPosition) override {}
    // "Ads: Show banner called"
    void ShowBanner() override;
    // "Ads: Hide banner called"
    void HideBanner() override;
    bool IsRewardedReady() override { return true; }
    bool IsInterstitialReady() override { return true; }
    Engine::Vector2 GetBannerSize() override { return {0, 0}; }
};

}  // namespace Orvane
