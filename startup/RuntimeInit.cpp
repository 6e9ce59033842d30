// The SDK start-up, OrvaneSdk::RuntimeInit: declared with the facade, defined here, above the
// SDK and the session client, because it starts the services of both, which neither may depend
// on.
#include <cmath>
#include <cstdint>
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
#include "sdk/config/TextConversion.h"
#include "session/logger/ServerLogger.h"
#include "startup/SplashScene.h"

namespace Orvane {

namespace {
// The install time as earlier versions stored it: a float, which holds today's Unix time only to
// the nearest 128 s. Still read for installs that have nothing else, and still written for those
// versions.
constexpr const char* kPrefTimeInstall = "pref_time_install";
// The install time exactly: whole Unix seconds as decimal text.
constexpr const char* kPrefTimeInstallSeconds = "pref_time_install_seconds";

// Whether this run has started the services already.
bool s_servicesStarted = false;
[[maybe_unused]] const bool s_reset =
    (Engine::Runtime::AddStartupHook([] { s_servicesStarted = false; }), true);

// A float install time that can be one: a Unix time after 1970 and before the year 5000.
bool UsableFloatTime(float stored) {
    return std::isfinite(stored) && stored > 0 && stored < 1e11f;
}

// The Unix time of the first run on this device, in whole seconds. Nothing stored (or 0) means
// this is the first run. An install that has only the float keeps that value, now also stored
// exactly, so it does not drift on later runs.
int64_t InstallTime() {
    using Engine::PlayerPrefs;
    if (auto exact = TextConversion::ToInt64(PlayerPrefs::GetString(kPrefTimeInstallSeconds));
        exact && *exact > 0)
        return *exact;
    float stored = PlayerPrefs::GetFloat(kPrefTimeInstall, 0);
    bool fromFloat = UsableFloatTime(stored);
    int64_t install = fromFloat ? static_cast<int64_t>(stored) : AppUtils::CurrentTimeSeconds();
    PlayerPrefs::SetString(kPrefTimeInstallSeconds, std::to_string(install));
    if (!fromFloat) PlayerPrefs::SetFloat(kPrefTimeInstall, static_cast<float>(install));
    return install;
}
}  // namespace

void OrvaneSdk::RuntimeInit() {
    if (s_servicesStarted) {
        Engine::Debug::LogWarning(
            "OrvaneSdk: RuntimeInit has already started the services; the second call does nothing");
        return;
    }
    timeInstall = static_cast<double>(InstallTime());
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
