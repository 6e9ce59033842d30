#pragma once
// The advert network manager the SDK start installs behind the facade (OrvaneAdsSdk::InitAds).
// Creating it starts the network; once started it keeps one interstitial, one rewarded advert
// and the banner loaded, shows them on request, reports each close to the facade
// s_callbackDelay seconds of real time later and loads the next advert, and sends every paid
// impression to the attribution service as advert revenue. Unit ids come from OrvaneConfig.
//
// The banner is visible only while the game wants it (ShowBanner until HideBanner, hidden at
// first), and where the game last put it, also when the game asks before the banner exists: the
// facade, which applies the banner rules, is the only one to show it.
//
// Loads that fail, the banner's too, are tried again on real time: the first retry after
// s_reloadInterval seconds, each further one after twice the previous wait, at most
// s_reloadIntervalMax; a successful load cancels a pending retry and starts the count again, and
// a new load replaces a pending retry. A banner retry loads the same view again, so it stays
// where and as the game left it. A failed show reports at
// once and loads a new advert of its kind. Each kind has its own pending close report, and every
// onClosed and onRewarded is called exactly once, on the main thread: a show the manager cannot
// start (no advert yet, or the previous show of that kind not yet reported) is answered before
// ShowInterstitial or ShowRewarded returns.
//
// Threads: the network's notifications arrive on its worker thread, where they only write the
// log, the attempt counters and the reward flag; everything else (callbacks, loads, retries,
// revenue, the banner-loaded listeners) is posted to the main thread. The IAdsManager operations
// are main-thread only. Destroying the manager (tests) silences its adverts and drops what it
// still had pending.
#include <atomic>
#include <cstdint>
#include <memory>
#include "engine/core/events/Event.h"
#include "engine/services/AdNetwork.h"
#include "engine/tween/Tween.h"
#include "sdk/ads/IAdsManager.h"

namespace Orvane {

class AdsAdmob final : public IAdsManager {
public:
    static inline float s_callbackDelay = 0.1f;    // seconds from a close to its report
    static inline float s_reloadInterval = 5;      // seconds from a first failed load to its retry
    static inline float s_reloadIntervalMax = 60;  // the longest wait before a retry
    static inline int32_t s_reloadMaxAttemp = 17;
    static inline Engine::Services::AdSize s_bannerSize = Engine::Services::AdSize::Banner();
    static inline AdsBannerPosition s_bannerPosition = AdsBannerPosition::Bottom;

    AdsAdmob();
    ~AdsAdmob() override;
    AdsAdmob(const AdsAdmob&) = delete;
    AdsAdmob& operator=(const AdsAdmob&) = delete;

    void ConstructPaidCallback(AdPaidCallback onPaid) override;
    void ConstructBannerLoadedCallback(Engine::Delegate<> onLoaded) override;
    void ShowInterstitial(AdClosedCallback onClosed) override;
    void ShowRewarded(AdRewardedCallback onRewarded) override;
    void SetBannerPosition(AdsBannerPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsRewardedReady() override;
    bool IsInterstitialReady() override;
    Engine::Vector2 GetBannerSize() override;

    // "Admob: Requesting ... Ad.", then a fresh advert of that kind and its load (the banner is
    // shown at once). Main thread.
    void LoadBannerAd();
    void LoadInterstitialAd();
    void LoadRewardedAd();

    // Failed loads since the last success (the rewarded counter stops at s_reloadMaxAttemp + 1).
    int32_t interstitialLoadAttempts() const { return _interstitalLoadAttemp; }
    int32_t rewardedLoadAttempts() const { return _rewardedLoadAttemp; }
    // The wait before the retry that follows the given number of failed loads in a row.
    static float RetryDelay(int32_t failures);

private:
    // Runs `work` on the main thread at the start of the next frame, unless the manager is gone.
    void OnMainThread(std::function<void()> work);
    void ScheduleRetry(Engine::Tween& retry, int32_t failures, void (AdsAdmob::*load)());
    // "Admob: Requesting Banner Ad." and a new load of the existing banner view.
    void RequestBannerAd();
    void InterstitialClosed();
    void RewardedClosed(bool rewarded);
    void Paid(const Engine::Services::AdValue& value);

    std::unique_ptr<Engine::Services::BannerView> _banner;
    Engine::Tween _bannerTween;     // pending banner retry
    int32_t _bannerLoadAttemp = 0;  // failed banner loads since the last success (main thread)
    bool _bannerVisible = false;    // the game wants the banner shown
    AdsBannerPosition _bannerPosition = s_bannerPosition;
    std::unique_ptr<Engine::Services::FullScreenAd> _interstitialAd;
    std::unique_ptr<Engine::Services::FullScreenAd> _rewardedAd;
    Engine::Tween _interstitalTween;
    Engine::Tween _rewardedTween;
    std::atomic<int32_t> _interstitalLoadAttemp{0};
    std::atomic<int32_t> _rewardedLoadAttemp{0};
    std::atomic<bool> _rewarded{false};
    Engine::Tween _interstitialCallBackDelayTween;
    Engine::Tween _rewardedCallBackDelayTween;
    AdClosedCallback _onInterstitialClosed;
    AdRewardedCallback _onRewardedClosed;
    AdPaidCallback _onPaid;
    Engine::Event<> _onBannerLoaded;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace Orvane
