#pragma once
// The advert network manager behind the facade OrvaneAdsSdk. Every operation is called on the
// main thread, and every callback a manager is handed is called on the main thread: a manager
// whose network answers on a thread of its own moves the answer over first.
//
// ShowInterstitial and ShowRewarded call their callback exactly once per call, also when the
// advert fails to show (onClosed; onRewarded(false)); a manager may call it before returning.
// Listeners handed to the two Construct operations live as long as the manager.
#include <cstdint>
#include <functional>
#include <string>
#include "engine/core/events/Delegate.h"
#include "engine/core/math/Vector.h"
#include "sdk/ads/AdsBannerPosition.h"

namespace Orvane {

using AdClosedCallback = std::function<void()>;
using AdRewardedCallback = std::function<void(bool rewarded)>;
// The value of a paid impression in micro-units of the currency, and the currency code.
using AdPaidCallback = std::function<void(int64_t valueMicros, const std::string& currencyCode)>;

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    // Stores the listener of paid-advert notifications.
    virtual void ConstructPaidCallback(AdPaidCallback onPaid) = 0;
    // Adds a listener called when a banner has loaded.
    virtual void ConstructBannerLoadedCallback(Engine::Delegate<> onLoaded) = 0;
    // Shows the loaded interstitial; onClosed once it has closed or failed to show.
    virtual void ShowInterstitial(AdClosedCallback onClosed) = 0;
    // Shows the loaded rewarded advert; onRewarded(true) when the user earned the reward.
    virtual void ShowRewarded(AdRewardedCallback onRewarded) = 0;
    virtual void SetBannerPosition(AdsBannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Width and height of the banner in pixels; (0, 0) when there is no banner.
    virtual Engine::Vector2 GetBannerSize() = 0;
};

}  // namespace Orvane
