/*
 * Forwards named events, advert revenue and purchases to the attribution service. Log and LogIAP
 * look the token up first and return without sending anything when eventToTokens has no entry;
 * LogAdRevenue needs no token and always sends. One template turns the parameter list into
 * callback parameters for both kinds of record.
 */
#include "sdk/analytics/AdjustLogger.h"

#include "engine/services/Attribution.h"
#include "sdk/analytics/ParameterPairs.h"

ENGINE_REGISTER_TYPE(Orvane::AdjustLogger, "Orvane.AdjustLogger")

namespace Orvane {

namespace {
using Engine::Services::Attribution;

Engine::Ref<AdjustLogger> s_instance;

template <class Record>
void AddPairs(Record& record, const ParameterList& list) {
    ForEachPair(list,
                [&](const Value& k, const Value& v) { record.AddCallbackParameter(ToText(k), ToText(v)); });
}
}  // namespace

AdjustLogger* AdjustLogger::Instance() {
    return s_instance.get();
}

void AdjustLogger::Awake() {
    s_instance = this;
}

void AdjustLogger::OnDestroy() {
    // With two loggers alive the reference belongs to the one that woke last, so destroying the
    // older one must not clear it.
    if (s_instance.get() == this) s_instance.reset();
}

void AdjustLogger::Log(const std::string& eventName, const ParameterList& parameters) {
    Engine::Services::AttributionEvent event;
    // The lookup writes the token straight into the event, so a successful lookup leaves it ready
    // for its parameters.
    if (!eventToTokens.TryGetValue(eventName, event.token)) return;
    AddPairs(event, parameters);
    Attribution::Instance().TrackEvent(event);
}

void AdjustLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const ParameterList& otherParameters) {
    Engine::Services::AttributionAdRevenue record;
    record.source = source;
    record.SetRevenue(revenue, currencyCode);
    AddPairs(record, otherParameters);
    Attribution::Instance().TrackAdRevenue(record);
}

void AdjustLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& receipt, const ParameterList& otherParameters) {
    Engine::Services::AttributionEvent event;
    if (!eventToTokens.TryGetValue(IN_APP_PURCHASE, event.token)) return;
    // The product id goes in ahead of the caller's pairs; the receipt is not sent.
    event.AddCallbackParameter("product_id", productId);
    AddPairs(event, otherParameters);
    event.SetRevenue(revenue, currencyCode);
    Attribution::Instance().TrackEvent(event);
}

}  // namespace Orvane
