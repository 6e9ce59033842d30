#pragma once
// The one place the game asks for adverts. It holds the installed network manager, decides
// whether an interstitial or the banner may be shown now, logs every show and its outcome through
// OrvaneSdk::LogAds, and remembers when the last full-screen advert closed so that interstitials
// keep their distance.
//
// Every request is answered through its callback exactly once, also when nothing is shown: an
// interstitial that is refused calls onClosed before ShowInterstitial returns false; a rewarded
// advert that is not loaded calls onReward(false) before ShowRewarded returns. Until a manager is
// installed every request is answered that way (with one warning per run), nothing counts as
// ready and no banner is shown.
//
// Pacing, in double precision (single precision would hold today's Unix time only to the nearest
// 128 s): the time since installation is the Unix time in whole seconds minus
// OrvaneSdk::timeInstall; the time since the last close is unscaled engine time minus the last
// close; the settings are compared as they are. The settings are read from RemoteConfig::CONFIG on every
// decision, so a remote fetch takes effect at once.
//
// Static state for the whole process. Main thread; callbacks run on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include "engine/core/math/Vector.h"
#include "sdk/ads/AdsBannerPosition.h"
#include "sdk/ads/IAdsManager.h"
#include "sdk/config/Value.h"

namespace Orvane {

class OrvaneAdsSdk {
public:
    // Removing adverts also hides the banner at once, if the facade has shown it.
    static void SetRemoveAds(bool removeAds);

    // Refused (onClosed at once, false) when adverts are removed, when the pacing test fails or
    // when no interstitial is loaded, tested in that order. Otherwise logs the show, hands the
    // advert to the manager and answers true; when it closes, onClosed runs first and then the
    // last-close time moves, so a request from inside onClosed is measured against the previous
    // close.
    static bool ShowInterstitial(AdClosedCallback onClosed, const std::string& placement,
                                 const ParameterList& parameters = {});
    // Neither remove-ads nor pacing applies. Not loaded: onReward(false), nothing logged.
    // Otherwise logs the show, then on close the completion or failure, onReward(success), and
    // the last-close time moves (a rewarded advert also restarts the interstitial interval).
    static void ShowRewarded(AdRewardedCallback onReward, const std::string& placement,
                             const ParameterList& parameters = {});

    // Time since installation at least timeStartToShowInterstitial (else false, silently), and
    // time since the last close at least timeBetweenShowInterstitial (else false with the debug
    // line "Interstitial not show: Time diff to last interstitial show time is not enough <t>s").
    static bool IsInterstitialOKToShow();
    static bool IsInterstitialReady();
    static bool IsRewardedReady();

    // Adverts not removed, time since installation at least timeStartToShowBanner, and
    // minLevelToShowBanner <= atLevel.
    static bool IsBannerOKToShow(int32_t atLevel);
    // When IsBannerOKToShow(atLevel): positions the banner, then shows it (the manager shows
    // nothing by itself, so this is the only way a banner appears). atMode is not used.
    static void ShowBanner(int32_t atMode, int32_t atLevel, AdsBannerPosition position);
    static void HideBanner();
    static void SetBannerPosition(AdsBannerPosition position);
    static Engine::Vector2 GetBannerSize();
    // Whether the manager has reported a loaded banner.
    static bool IsBannerLoaded();

    // Creates the network manager (which starts the advert network) and installs it. Run by the
    // SDK start; while a manager is installed a further call only says so in the log.
    static void InitAds();
    // Installs the manager the facade serves from and connects its banner-loaded notification to
    // IsBannerLoaded. A manager is installed once per run: a second one is refused with a warning.
    // The end of the run (Runtime::Shutdown) destroys it.
    static void InstallManager(std::unique_ptr<IAdsManager> manager);
    static IAdsManager* adsManager();

    // Tests: back to the start of a run (no manager, adverts not removed, no close yet, no
    // banner loaded, the missing-manager warning not yet given).
    static void Reset();
};

}  // namespace Orvane
