/*
 * Passes each event, advert revenue record and purchase to the registered back ends. Awake
 * collects the loggers on its own scene object and AddLogger appends more; the three logging calls
 * then share one loop, which asks each LoggerRef for a live pointer just before using it.
 */
#include "sdk/analytics/OrvaneLogger.h"

#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/scenes/SceneManager.h"

ENGINE_REGISTER_TYPE(Orvane::OrvaneLogger, "Orvane.OrvaneLogger")

namespace Orvane {

namespace {
Engine::Ref<OrvaneLogger> s_instance;
}

// The cast finds the engine object behind the interface; for a logger that is not one it gives
// null and object_ stays unassigned.
OrvaneLogger::LoggerRef::LoggerRef(ILogger* logger)
    : logger_(logger), object_(dynamic_cast<Engine::Object*>(logger)) {}

ILogger* OrvaneLogger::LoggerRef::get() const {
    // Assigned but now false means the engine object was destroyed, so logger_ dangles. A logger
    // that never had an object is returned unchecked, so its owner must keep it alive while it is
    // listed.
    if (object_.assigned() && !object_) return nullptr;
    return logger_;
}

OrvaneLogger* OrvaneLogger::Instance() {
    return s_instance.get();
}

void OrvaneLogger::Awake() {
    s_instance = this;
    // Only a root object is marked to survive scene loads; under a parent, its lifetime follows
    // that parent.
    if (sceneObject()->parent() == nullptr) Engine::SceneManager::DontDestroyOnLoad(sceneObject());
    std::vector<ILogger*> found;
    sceneObject()->GetComponents<ILogger>(found);
    for (ILogger* logger : found) loggers.emplace_back(logger);
}

void OrvaneLogger::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

template <class F>
void OrvaneLogger::ForEachLogger(F&& fn) {
    // By index: a back end may add loggers while being called.
    for (size_t i = 0; i < loggers.size(); ++i)
        if (ILogger* logger = loggers[i].get()) fn(*logger);
}

void OrvaneLogger::Log(const std::string& eventName, const ParameterList& parameters) {
    Engine::Debug::Log("OrvaneLogger: eventName=" + eventName + ", params=" + ToCompactJson(parameters));
    ForEachLogger([&](ILogger& l) { l.Log(eventName, parameters); });
}

void OrvaneLogger::LogAdRevenue(const std::string& source, double revenue, const std::string& currencyCode,
                                const ParameterList& otherParameters) {
    ForEachLogger([&](ILogger& l) { l.LogAdRevenue(source, revenue, currencyCode, otherParameters); });
}

void OrvaneLogger::LogIAP(const std::string& productId, double revenue, const std::string& currencyCode,
                          const std::string& receipt, const ParameterList& otherParameters) {
    ForEachLogger([&](ILogger& l) { l.LogIAP(productId, revenue, currencyCode, receipt, otherParameters); });
}

// Null is ignored, but duplicates are not filtered: a logger added twice receives each event
// twice.
void OrvaneLogger::AddLogger(ILogger* logger) {
    if (logger) loggers.emplace_back(logger);
}

}  // namespace Orvane
