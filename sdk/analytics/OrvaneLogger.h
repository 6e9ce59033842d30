#pragma once
// The analytics fan-out: hands every event to each back end in `loggers`, in list order. When
// created it becomes Instance, keeps its scene object across scene loads and takes every
// component of its own object that implements ILogger, in component order; AddLogger appends
// others. A back end that has been destroyed is skipped. An error raised by a back end stops the
// delivery to the ones after it and reaches the caller. Main thread.
#include <string>
#include <vector>
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "sdk/analytics/ILogger.h"

namespace Orvane {

class OrvaneLogger : public Engine::Component {
public:
    // A back end with, when it is an engine object, a liveness check.
    class LoggerRef {
    public:
        explicit LoggerRef(ILogger* logger);
        ILogger* get() const;

    private:
        ILogger* logger_;
        Engine::Ref<Engine::Object> object_;
    };

    std::vector<LoggerRef> loggers;

    // The most recently created fan-out; null when there is none (or it was destroyed).
    static OrvaneLogger* Instance();

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    // Writes "OrvaneLogger: eventName=<name>, params=<compact JSON>", then fans out.
    void Log(const std::string& eventName, const ParameterList& parameters);
    void LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                      const ParameterList& otherParameters);
    void LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                const std::string& receipt, const ParameterList& otherParameters);
    void AddLogger(ILogger* logger);

private:
    template <class F>
    void ForEachLogger(F&& fn);
};

}  // namespace Orvane
