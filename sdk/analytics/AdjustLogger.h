#pragma once
// The attribution back end: an event goes to the attribution service only when eventToTokens
// names a token for it (filled on the template: event name to token). A list with pairs (even,
// non-zero count) becomes callback parameters by their text; purchases use the token of
// IN_APP_PURCHASE and carry "product_id". The tokens are never written to the log. Main thread.
#include "collections/StringStringDictionary.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/analytics/ILogger.h"

namespace Orvane {

class AdjustLogger : public Engine::Component, public ILogger {
public:
    static constexpr const char* IN_APP_PURCHASE = "in_app_purchase";

    StringStringDictionary eventToTokens;

    static void Reflect(Engine::TypeBuilder<AdjustLogger>& t) {
        t.Field("eventToTokens", &AdjustLogger::eventToTokens);
    }
    // The most recently created one; null when there is none (or it was destroyed).
    static AdjustLogger* Instance();

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    void Log(const std::string& eventName, const ParameterList& parameters) override;
    void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                      const ParameterList& otherParameters) override;
    void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                const std::string& receipt, const ParameterList& otherParameters) override;
};

}  // namespace Orvane
