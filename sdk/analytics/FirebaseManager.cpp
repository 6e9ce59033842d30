/*
 * Brings up the analytics and remote-config services through a chain of callbacks and gives typed
 * access to remote values. Init starts the dependency check; its success opens the gate for events
 * and starts the fetch, whose result is read on the callback's thread and applied to
 * RemoteConfig::CONFIG on the main thread. The typed readers stand apart from that chain: they ask
 * the service directly and fall back when it throws.
 */
#include "sdk/analytics/FirebaseManager.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include "engine/core/logging/Log.h"
#include "engine/core/threads/MainThread.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceApp.h"
#include "sdk/config/RemoteConfig.h"

namespace Orvane {

namespace Services = Engine::Services;

namespace {
// Atomic because the dependency check sets it on a worker thread while loggers read it from the
// main thread; a plain bool would be a data race.
std::atomic<bool> s_firebaseInitialized{false};

void OnDependencyCheck(Services::DependencyStatus status) {
    std::string name = Services::DependencyStatusName(status);
    Engine::Debug::Log("InitFirebase Success: " + name);
    if (status != Services::DependencyStatus::Available) {
        s_firebaseInitialized = false;
        Engine::Debug::Log("Could not resolve all Firebase dependencies: " + name);
        return;
    }
    // Must be set before EventLogin, which returns early while the flag is false; in the opposite
    // order the login event would be lost.
    s_firebaseInitialized = true;
    FirebaseManager::EventLogin();
    Engine::Debug::Log("InitRemoteConfig");
    FirebaseManager::FetchDataAsync();
}
}  // namespace

std::map<std::string, Value> FirebaseManager::defaultConfig;

bool FirebaseManager::firebaseInitialized() {
    return s_firebaseInitialized.load();
}

void FirebaseManager::Init() {
    Engine::Debug::Log("InitFirebase");
    // An error while starting the check is logged and goes no further, so the caller of Init
    // carries on with the services simply not initialised.
    try {
        Services::ServiceApp::CheckAndFixDependenciesAsync(OnDependencyCheck);
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e.what());
    }
}

void FirebaseManager::Log(const std::string& key) {
    if (!firebaseInitialized()) return;
    Services::Analytics::Instance().LogEvent(key, {{"success", int64_t{1}}});
}

void FirebaseManager::EventLogin() {
    if (!firebaseInitialized()) return;
    Services::Analytics::Instance().LogEvent(Services::Analytics::EventLogin);
}

void FirebaseManager::FetchDataAsync() {
    Engine::Debug::Log("Firebase Fetching Data...");
    auto& remote = Services::RemoteConfigService::Instance();
    // Each step starts inside the completion of the one before it, so the settings and defaults
    // are in place before the fetch begins. The nested callbacks may run after this function has
    // returned; they refer to the service object itself, not to a local copy.
    remote.SetConfigSettingsAsync({kFetchTimeoutMs, kMinimumFetchIntervalMs}, [&remote] {
        remote.SetDefaultsAsync({}, [&remote] {
            remote.FetchAndActivateAsync([](bool succeeded) {
                if (!succeeded) {
                    Engine::Debug::LogError(
                        "Firebase Fetching Data failed: the remote config in force stays");
                    return;
                }
                std::map<std::string, std::string> values;
                try {
                    values = ReadRemoteValues();
                } catch (const std::exception& e) {
                    Engine::Debug::LogError(std::string("LoadRemoteConfig: ") + e.what());
                    return;
                }
                // The map is moved into the posted task, which then owns its data and does not
                // depend on this callback still running. CONFIG is replaced there because the game
                // reads it on the main thread without a lock.
                Engine::MainThread::Post([values = std::move(values)] { LoadRemoteConfig(values); });
            });
        });
    });
}

std::map<std::string, std::string> FirebaseManager::ReadRemoteValues() {
    auto& remote = Services::RemoteConfigService::Instance();
    std::map<std::string, std::string> values;
    for (auto& key : RemoteConfig::FieldNames()) {
        Services::ConfigValue value = remote.GetValue(key);
        // A key answered with a static value is left out of the map, so FromStrings sees it as
        // absent instead of as a value that was fetched.
        if (value.source() != Services::ValueSource::StaticValue) values[key] = value.StringValue();
    }
    return values;
}

void FirebaseManager::LoadRemoteConfig(const std::map<std::string, std::string>& values) {
    Engine::Debug::Log("LoadRemoteConfig");
    try {
        // FromStrings builds the complete configuration before the assignment begins, so a throw
        // during conversion cannot leave CONFIG half replaced.
        RemoteConfig::CONFIG = RemoteConfig::FromStrings(values);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("LoadRemoteConfig: ") + e.what());
        return;
    }
    Engine::Debug::Log("LoadRemoteConfig Complete: " + RemoteConfig::CONFIG.ToJson().dump());
}

// There are two separate fallbacks. With def "x" and a defaultConfig entry "y", an empty text from
// the service gives "x", while an exception gives "y"; defaultConfig is not consulted for an empty
// text.
std::string FirebaseManager::GetStringValueConfig(const std::string& key, const std::string& def) {
    try {
        std::string text = Services::RemoteConfigService::Instance().GetValue(key).StringValue();
        return text.empty() ? def : text;
    } catch (const std::exception&) {
        auto it = defaultConfig.find(key);
        if (it == defaultConfig.end()) return def;
        if (IsNull(it->second)) {
            Engine::Debug::LogError("GetStringValueConfig: the default of " + key + " is null");
            return def;
        }
        return ToText(it->second);
    }
}

// Only an exception leads to def; a 0 from the service is returned as 0.
int FirebaseManager::GetIntValueConfig(const std::string& key, int def) {
    try {
        return static_cast<int>(Services::RemoteConfigService::Instance().GetValue(key).LongValue());
    } catch (const std::exception&) {
        return def;
    }
}

// As with the integer reader, a false that was read is returned as false, even when def is true.
bool FirebaseManager::GetBoolValueConfig(const std::string& key, bool def) {
    try {
        return Services::RemoteConfigService::Instance().GetValue(key).BooleanValue();
    } catch (const std::exception&) {
        return def;
    }
}

// For example, 1e39 is finite as a double but above the float maximum of about 3.4e38, so it gives
// def, while 0.25 passes the test and is returned unchanged.
float FirebaseManager::GetFloatValueConfig(const std::string& key, float def) {
    double value;
    try {
        value = Services::RemoteConfigService::Instance().GetValue(key).DoubleValue();
    } catch (const std::exception&) {
        return def;
    }
    // Narrowing a double beyond the float range is undefined; such a value, like not-a-number,
    // reads as no value.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(value);
}

// RemoteConfig::CONFIG is not touched, so a configuration that was already loaded stays in force
// after this call.
void FirebaseManager::Reset() {
    s_firebaseInitialized = false;
    defaultConfig.clear();
}

}  // namespace Orvane
