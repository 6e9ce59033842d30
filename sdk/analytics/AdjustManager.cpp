/*
 * Starts the attribution service and reports fixed moments to it, each event under a token read
 * from OrvaneConfig::CONFIG at the time of the call. Shows, completions and purchases share one
 * helper that builds an event around a token, while advert revenue travels as a separate record
 * that names its source instead.
 */
#include "sdk/analytics/AdjustManager.h"

#include <stdexcept>
#include "engine/core/logging/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/services/Attribution.h"
#include "sdk/config/OrvaneConfig.h"

ENGINE_REGISTER_TYPE(Orvane::AdjustManager, "Orvane.AdjustManager")

namespace Orvane {

namespace {
using Engine::Services::Attribution;
using Engine::Services::AttributionEvent;

AttributionEvent EventWithToken(const std::string& token) {
    AttributionEvent event;
    event.token = token;
    return event;
}

void Track(const std::string& token) {
    Attribution::Instance().TrackEvent(EventWithToken(token));
}
}  // namespace

void AdjustManager::Init() {
    Engine::Debug::Log("InitAdjust");
    const OrvaneConfig& c = OrvaneConfig::CONFIG;
    // Tested before Start, so a missing value raises the error without the service having been
    // started by this call.
    if (c.adjustAppToken.empty() || c.adjustEventShowInterstitial.empty() ||
        c.adjustEventShowRewarded.empty() || c.adjustEventCompleteRewarded.empty())
        throw std::runtime_error(kConfigError);
    Attribution::Instance().Start({c.adjustAppToken, "production", "suppress"});
}

void AdjustManager::ShowInterstitial() {
    Track(OrvaneConfig::CONFIG.adjustEventShowInterstitial);
}
void AdjustManager::ShowRewarded() {
    Track(OrvaneConfig::CONFIG.adjustEventShowRewarded);
}
void AdjustManager::CompleteRewarded() {
    Track(OrvaneConfig::CONFIG.adjustEventCompleteRewarded);
}

void AdjustManager::LogIAPRevenue(double localizedPrice, const std::string& isoCurrencyCode) {
    AttributionEvent event = EventWithToken(OrvaneConfig::CONFIG.adjustEventTokenIAP);
    event.SetRevenue(localizedPrice, isoCurrencyCode);
    Attribution::Instance().TrackEvent(event);
}

void AdjustManager::LogAdRevenueAdmob(const Engine::Services::AdValue& value) {
    Engine::Services::AttributionAdRevenue record;
    record.source = kAdmobSource;
    // The division is done in float and widened only afterwards, so the double keeps the float's
    // rounding: 2500000 micros give exactly 2.5, but 10000 micros give about 0.00999999978 rather
    // than 0.01.
    float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    record.SetRevenue(static_cast<double>(revenue), value.currencyCode);
    Attribution::Instance().TrackAdRevenue(record);
}

}  // namespace Orvane
