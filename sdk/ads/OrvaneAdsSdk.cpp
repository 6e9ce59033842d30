/*
 * Guards the single installed network manager behind static calls, with everything they remember
 * held in one State. A show request passes the facade's own tests, then the manager's readiness,
 * is logged, and goes to the manager with a wrapped callback; when that runs, the caller hears
 * first and then the close time moves, which later interstitial requests are measured against.
 * Banner calls go straight to the manager, apart from the level, delay and removal tests before
 * showing. InstallManager must have run before anything can appear.
 */
#include "sdk/ads/OrvaneAdsSdk.h"

#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "sdk/ads/AdsAdmob.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "sdk/config/AppUtils.h"
#include "sdk/config/RemoteConfig.h"

namespace Orvane {

namespace {
// Far enough back that the first interstitial is normally not held up: at engine time 5 the gap
// reads 5 - (-1000) = 1005 s.
constexpr double kNoCloseYet = -1000;

struct State {
    std::unique_ptr<IAdsManager> adsManager;
    double lastTimeShowInter = kNoCloseYet;
    bool isBannerLoaded = false;
    bool isRemoveAds = false;
    bool bannerShown = false;  // the facade has shown the banner and not hidden it since
    bool warnedNoManager = false;
};
// Never destroyed: the manager it holds must not be torn down with the statics of the engine
// and the network it uses.
State& S() {
    static State& s = *new State;
    return s;
}

// The manager belongs to the run that installed it: it goes at the end of that run, while the
// advert network and the tweens it releases still exist (not at process exit, after them).
[[maybe_unused]] const bool s_endOfRun = (Engine::Runtime::AddShutdownHook([] {
                                              // The banner flags describe the manager being
                                              // destroyed, so they are cleared with it.
                                              State& s = S();
                                              s.adsManager.reset();
                                              s.isBannerLoaded = false;
                                              s.bannerShown = false;
                                          }),
                                          true);

// The installed manager; without one, warns once per run and answers null.
IAdsManager* Manager() {
    // Callers may poll readiness often, so the flag keeps the warning from repeating.
    State& s = S();
    if (!s.adsManager && !s.warnedNoManager) {
        s.warnedNoManager = true;
        Engine::Debug::LogWarning(
            "OrvaneAdsSdk: no ads manager installed (InitAds has not run); advert requests are answered "
            "at once and nothing is shown");
    }
    return s.adsManager.get();
}

void OnBannerLoaded() {
    S().isBannerLoaded = true;
}

// Also runs after a failed show, since managers report that through the same callback. Unscaled
// time keeps the interval independent of the game's time scale.
void MarkFullScreenClosed() {
    S().lastTimeShowInter = Engine::Time::unscaledTimeAsDouble();
}

// With the clock at 1700000100 and the install at 1700000000 this gives 100. A device clock set
// back before the install gives a negative number, which fails any non-negative delay.
double SecondsSinceInstall() {
    return static_cast<double>(AppUtils::CurrentTimeSeconds()) - OrvaneSdk::timeInstall;
}
}  // namespace

void OrvaneAdsSdk::SetRemoveAds(bool removeAds) {
    State& s = S();
    // Passing false later does not bring the banner back; that takes another ShowBanner.
    s.isRemoveAds = removeAds;
    // Bought while the banner shows: it goes at once.
    if (removeAds && s.bannerShown) HideBanner();
}

bool OrvaneAdsSdk::ShowInterstitial(AdClosedCallback onClosed, const std::string& placement,
                                    const ParameterList& parameters) {
    // The tests short-circuit: removed adverts or failed pacing never reach Manager(), so they
    // cannot trigger its warning.
    if (S().isRemoveAds || !IsInterstitialOKToShow() || !IsInterstitialReady()) {
        if (onClosed) onClosed();
        return false;
    }
    OrvaneSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, placement, parameters);
    // IsInterstitialReady has just answered true, so the manager is not null here. The callback
    // may run before this call returns.
    S().adsManager->ShowInterstitial([onClosed = std::move(onClosed)] {
        if (onClosed) onClosed();
        MarkFullScreenClosed();
    });
    return true;
}

void OrvaneAdsSdk::ShowRewarded(AdRewardedCallback onReward, const std::string& placement,
                                const ParameterList& parameters) {
    if (!IsRewardedReady()) {
        if (onReward) onReward(false);
        return;
    }
    OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, placement, parameters);
    // Placement and parameters are captured by value because the callback may run long after the
    // caller's references are gone.
    S().adsManager->ShowRewarded([onReward = std::move(onReward), placement, parameters](bool success) {
        OrvaneSdk::LogAds(GameLoggerAdsType::REWARDED,
                          success ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL, placement,
                          parameters);
        if (onReward) onReward(success);
        MarkFullScreenClosed();
    });
}

bool OrvaneAdsSdk::IsInterstitialOKToShow() {
    const RemoteConfig& config = RemoteConfig::CONFIG;
    if (SecondsSinceInstall() < config.timeStartToShowInterstitial) return false;
    double sinceClose = Engine::Time::unscaledTimeAsDouble() - S().lastTimeShowInter;
    // A gap equal to the setting passes: last close at 100, now 130, setting 30 gives true.
    if (sinceClose >= config.timeBetweenShowInterstitial) return true;
    Engine::Debug::Log("Interstitial not show: Time diff to last interstitial show time is not enough " +
                       ToText(Value(static_cast<float>(sinceClose))) + "s");
    return false;
}

bool OrvaneAdsSdk::IsInterstitialReady() {
    IAdsManager* manager = Manager();
    return manager && manager->IsInterstitialReady();
}

bool OrvaneAdsSdk::IsRewardedReady() {
    IAdsManager* manager = Manager();
    return manager && manager->IsRewardedReady();
}

bool OrvaneAdsSdk::IsBannerOKToShow(int32_t atLevel) {
    const RemoteConfig& config = RemoteConfig::CONFIG;
    if (S().isRemoveAds) return false;
    if (SecondsSinceInstall() < config.timeStartToShowBanner) return false;
    return config.minLevelToShowBanner <= atLevel;
}

void OrvaneAdsSdk::ShowBanner(int32_t /*atMode*/, int32_t atLevel, AdsBannerPosition position) {
    if (!IsBannerOKToShow(atLevel)) return;
    // The position goes first so the banner appears in the right place. bannerShown records the
    // request, not that an advert has loaded.
    if (IAdsManager* manager = Manager()) {
        manager->SetBannerPosition(position);
        manager->ShowBanner();
        S().bannerShown = true;
    }
}

void OrvaneAdsSdk::HideBanner() {
    // Cleared before the lookup, so it is false even without a manager.
    S().bannerShown = false;
    if (IAdsManager* manager = Manager()) manager->HideBanner();
}

void OrvaneAdsSdk::SetBannerPosition(AdsBannerPosition position) {
    if (IAdsManager* manager = Manager()) manager->SetBannerPosition(position);
}

Engine::Vector2 OrvaneAdsSdk::GetBannerSize() {
    IAdsManager* manager = Manager();
    return manager ? manager->GetBannerSize() : Engine::Vector2(0, 0);
}

bool OrvaneAdsSdk::IsBannerLoaded() {
    return S().isBannerLoaded;
}

void OrvaneAdsSdk::InitAds() {
    // Tested before AdsAdmob is constructed, so a repeated call does not build a second one just
    // to drop it.
    if (S().adsManager) {
        // Expected when a scene started without the splash (the demo) started the manager first.
        Engine::Debug::Log("OrvaneAdsSdk: the advert manager is running already; InitAds keeps it");
        return;
    }
    InstallManager(std::make_unique<AdsAdmob>());
}

void OrvaneAdsSdk::InstallManager(std::unique_ptr<IAdsManager> manager) {
    if (!manager) return;
    State& s = S();
    if (s.adsManager) {
        Engine::Debug::LogWarning(
            "OrvaneAdsSdk: an ads manager is installed already; the new one is dropped");
        return;
    }
    s.adsManager = std::move(manager);
    s.adsManager->ConstructBannerLoadedCallback(Engine::Delegate<>::Function(&OnBannerLoaded));
}

// Borrowed pointer, null without a manager and without the warning; it is valid until the run ends
// or Reset.
IAdsManager* OrvaneAdsSdk::adsManager() {
    return S().adsManager.get();
}

// Assigns into the existing State, which destroys the old manager but keeps references from S()
// valid.
void OrvaneAdsSdk::Reset() {
    S() = State{};
}

}  // namespace Orvane
