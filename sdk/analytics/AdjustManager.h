#pragma once
// Starts the attribution service with the Adjust values of OrvaneConfig::CONFIG and sends its
// fixed events: advert shows, rewarded completions, purchases and advert revenue. The tokens
// come only from the configuration and are never written to the log. Main thread.
#include "engine/core/objects/Component.h"
#include "engine/services/AdValue.h"

namespace Orvane {

class AdjustManager : public Engine::Component {
public:
    static constexpr const char* kConfigError = "You mush config Adjust in OrvaneConfig class";
    static constexpr const char* kAdmobSource = "admob_sdk";

    bool usesFrameHooks() const override { return false; }

    // Writes "InitAdjust"; starts the service in the production environment with its own log
    // suppressed. Raises std::runtime_error(kConfigError) unless the app token and the three
    // advert event tokens are all set.
    static void Init();
    static void ShowInterstitial();
    static void ShowRewarded();
    static void CompleteRewarded();
    static void LogIAPRevenue(double localizedPrice, const std::string& isoCurrencyCode);
    // Revenue = micros / 1000000 computed in single precision, as the network reports it.
    static void LogAdRevenueAdmob(const Engine::Services::AdValue& value);
};

}  // namespace Orvane
