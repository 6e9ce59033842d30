/*
 * Declares the calls an analytics back end must implement, one each for named events, advert
 * revenue and purchases, so that OrvaneLogger can serve unrelated classes through one pointer
 * type.
 */
#pragma once
// An analytics back end of the fan-out (OrvaneLogger). Main thread.
#include <string>
#include "sdk/config/Value.h"

namespace Orvane {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& eventName, const ParameterList& parameters) = 0;
    virtual void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                              const ParameterList& otherParameters) = 0;
    virtual void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                        const std::string& receipt, const ParameterList& otherParameters) = 0;
};

}  // namespace Orvane
