// The SDK start-up, OrvaneSdk::RuntimeInit: declared with the facade, defined here, above the
// SDK and the session client, because it starts the services of both, which neither may depend
// on.
#include <exception>
#include <string>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/analytics/AdjustManager.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "sdk/config/AppUtils.h"
#include "session/logger/ServerLogger.h"
#include "startup/SplashScene.h"

namespace Orvane {

namespace {
constexpr const char* kPrefTimeInstall = "pref_time_install";

// Whether this run has started the services already.
bool s_servicesStarted = false;
[[maybe_unused]] const bool s_reset =
    (Engine::Runtime::AddStartupHook([] { s_servicesStarted = false; }), true);

// The Unix time of the first run on this device, stored as a float preference; a missing or 0
// value means this is the first run.
float InstallTime() {
    float stored = Engine::PlayerPrefs::GetFloat(kPrefTimeInstall, 0);
    if (stored != 0) return stored;
    float now = static_cast<float>(AppUtils::CurrentTimeSeconds());
    Engine::PlayerPrefs::SetFloat(kPrefTimeInstall, now);
    return now;
}
}  // namespace

void OrvaneSdk::RuntimeInit() {
    if (s_servicesStarted) {
        Engine::Debug::LogWarning(
            "OrvaneSdk: RuntimeInit has already started the services; the second call does nothing");
        return;
    }
    timeInstall = InstallTime();
    if (!SplashScene::isInitialized) return;
    s_servicesStarted = true;
    // In order; a step that raises stops the start-up there: the later services stay off and so
    // does logging (isInitialized stays false), but the game goes on.
    try {
        ServerLogger::Init();
        AdjustManager::Init();
        FirebaseManager::Init();
        OrvaneAdsSdk::InitAds();
        isInitialized = true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("OrvaneSdk: the start-up stopped: ") + e.what());
    }
}

}  // namespace Orvane
