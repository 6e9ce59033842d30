#pragma once
// The analytics back end: each event goes to the analytics service with typed parameters, once
// the dependency check reported the service available (before that, nothing is sent). A list
// without pairs (empty or odd) sends the event without parameters. Integers become integer
// parameters, floats and doubles floating ones, anything else its text. Advert revenue and
// purchases are not sent here. Main thread.
#include "engine/core/objects/Component.h"
#include "sdk/analytics/ILogger.h"

namespace Orvane {

class FirebaseLogger : public Engine::Component, public ILogger {
public:
    bool usesFrameHooks() const override { return false; }
    void Log(const std::string& eventName, const ParameterList& parameters) override;
    void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                      const ParameterList& otherParameters) override {}
    void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                const std::string& receipt, const ParameterList& otherParameters) override {}
};

}  // namespace Orvane
