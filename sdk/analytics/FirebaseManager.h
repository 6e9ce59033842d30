#pragma once
// Starts the analytics and remote-config services and reads remote values.
//
// Init writes "InitFirebase" and starts the dependency check. Its completion (worker thread)
// writes "InitFirebase Success: <status>"; any status but Available writes "Could not resolve all
// Firebase dependencies: <status>" and leaves the services unused. Available sets
// firebaseInitialized, sends the login event, writes "InitRemoteConfig" and starts the fetch chain:
// "Firebase Fetching Data...", settings (10000 ms time-out, 1000 ms minimum interval), empty
// in-app defaults, fetch and activate. A failed fetch ends the chain with an error line and keeps
// RemoteConfig::CONFIG. After a successful one the worker copies the values of the keys that
// RemoteConfig has fields for (however many keys the service holds, the main thread meets no
// more than these) and posts LoadRemoteConfig with them to the main thread, which replaces
// RemoteConfig::CONFIG.
//
// Log and EventLogin do nothing until firebaseInitialized. The readers answer `def` when a value
// cannot be read; for GetFloatValueConfig that includes a number beyond the float range and
// not-a-number. firebaseInitialized is written once by the worker and read anywhere.
#include <map>
#include <string>
#include "sdk/config/Value.h"

namespace Orvane {

class FirebaseManager {
public:
    static constexpr unsigned kFetchTimeoutMs = 10000;
    static constexpr unsigned kMinimumFetchIntervalMs = 1000;

    static bool firebaseInitialized();
    // Fallback of GetStringValueConfig when the service cannot be read. Main thread.
    static std::map<std::string, Value> defaultConfig;

    static void Init();
    // The event `key` with the integer parameter "success" = 1.
    static void Log(const std::string& key);
    // The service's predefined login event, without parameters.
    static void EventLogin();

    static std::string GetStringValueConfig(const std::string& key, const std::string& def);
    static int GetIntValueConfig(const std::string& key, int def);
    static bool GetBoolValueConfig(const std::string& key, bool def);
    static float GetFloatValueConfig(const std::string& key, float def);

    static void FetchDataAsync();
    // The service's values of RemoteConfig's fields (field name = text). Any thread; throws when
    // the service cannot be read.
    static std::map<std::string, std::string> ReadRemoteValues();
    // Main thread: "LoadRemoteConfig", CONFIG replaced from `values`, then "LoadRemoteConfig
    // Complete: <CONFIG as JSON>"; a value that does not convert logs an error and keeps CONFIG.
    static void LoadRemoteConfig(const std::map<std::string, std::string>& values);

    // Tests: back to "not started" (clears firebaseInitialized and defaultConfig).
    static void Reset();
};

}  // namespace Orvane
