/*
 * Runs the load, show and retry cycle of three kinds of advert on top of the network's
 * notifications. Each load builds a set of handlers that lead on to the next step: a retry after a
 * failed load, a report and a fresh load after a close or a failed show. _onInterstitialClosed and
 * _onRewardedClosed hold the waiting caller and also mark a show as unfinished, so a second show
 * of that kind is turned away while they are set. Whoever answers a caller first empties the slot
 * with std::exchange, which keeps it from being answered twice. Work that touches tweens or
 * callbacks goes through OnMainThread.
 */
#include "sdk/ads/AdsAdmob.h"

#include <algorithm>
#include <utility>
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/threads/MainThread.h"
#include "engine/tween/Tweens.h"
#include "sdk/analytics/AdjustManager.h"
#include "sdk/config/OrvaneConfig.h"

namespace Orvane {

namespace Services = Engine::Services;

namespace {
void Log(const std::string& line) {
    Engine::Debug::Log("Admob: " + line);
}

// The network's texts carry unit ids from the configuration file: escaped for the log.
std::string Outside(const std::string& text) {
    return Engine::LogText::Escaped(text);
}
}  // namespace

AdsAdmob::AdsAdmob() {
    // The completion arrives on the network's thread: only the log there; the loads run on the
    // main thread, and only while the manager still exists.
    std::weak_ptr<const bool> alive = alive_;
    Services::AdNetwork::Initialize([this, alive](const Services::InitializationStatus& status) {
        Log("Initialization complete: " + Outside(status.ToString()));
        // The adapters' states are only logged: the loads below follow even when one is not ready.
        for (auto& [name, adapter] : status.adapterStatusMap) {
            bool ready = adapter.initializationState == Services::AdapterStatus::State::Ready;
            Log(Outside(name) + (ready ? " is initialized." : " not ready."));
        }
        // Posted directly rather than through OnMainThread, which would read alive_ through this:
        // the manager may be gone by the time the completion arrives. The captured weak pointer
        // can be tested without touching it.
        Engine::MainThread::Post([this, alive] {
            if (!alive.lock()) return;
            LoadInterstitialAd();
            LoadRewardedAd();
            LoadBannerAd();
        });
    });
}

AdsAdmob::~AdsAdmob() {
    // alive_ has no other lasting owner, so from here on work already queued for the main thread
    // finds its weak pointer expired and does nothing.
    alive_.reset();
    // Silences the adverts first: no notification of theirs runs once these return.
    if (_banner) _banner->Destroy();
    if (_interstitialAd) _interstitialAd->Destroy();
    if (_rewardedAd) _rewardedAd->Destroy();
    // The retries and delayed reports hold a bare this, so none may fire after the destructor.
    for (Engine::Tween* t : {&_bannerTween, &_interstitalTween, &_rewardedTween,
                             &_interstitialCallBackDelayTween, &_rewardedCallBackDelayTween})
        t->Kill();
}

// The weak pointer is tested when the work runs, not when it is posted, so a manager destroyed in
// between is noticed.
void AdsAdmob::OnMainThread(std::function<void()> work) {
    Engine::MainThread::Post([alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void AdsAdmob::ConstructPaidCallback(AdPaidCallback onPaid) {
    // A later call replaces the callback, whereas banner-loaded listeners add up.
    _onPaid = std::move(onPaid);
}

void AdsAdmob::ConstructBannerLoadedCallback(Engine::Delegate<> onLoaded) {
    _onBannerLoaded += onLoaded;
}

void AdsAdmob::ShowInterstitial(AdClosedCallback onClosed) {
    if (!_interstitialAd || _onInterstitialClosed) {
        // Nothing to show yet, or the last show is not reported: answered at once, so each
        // callback still runs exactly once.
        if (onClosed) onClosed();
        return;
    }
    // A caller without a callback gets an empty function instead, because the slot must be
    // non-empty to mark the show as unfinished. It is filled before Show, so that a close or a
    // failure finds it in place.
    _onInterstitialClosed = onClosed ? std::move(onClosed) : [] {};
    _interstitialAd->Show();
}

void AdsAdmob::ShowRewarded(AdRewardedCallback onRewarded) {
    if (!_rewardedAd || _onRewardedClosed) {
        if (onRewarded) onRewarded(false);
        return;
    }
    _onRewardedClosed = onRewarded ? std::move(onRewarded) : [](bool) {};
    // Cleared before each show, so a reward earned in an earlier one cannot count for this one.
    _rewarded = false;
    _rewardedAd->Show();
}

void AdsAdmob::SetBannerPosition(AdsBannerPosition position) {
    _bannerPosition = position;
    if (_banner) _banner->SetPosition(position);
}

void AdsAdmob::ShowBanner() {
    _bannerVisible = true;
    if (_banner) _banner->Show();
}

void AdsAdmob::HideBanner() {
    _bannerVisible = false;
    if (_banner) _banner->Hide();
}

bool AdsAdmob::IsRewardedReady() {
    return _rewardedAd && _rewardedAd->IsLoaded();
}

bool AdsAdmob::IsInterstitialReady() {
    return _interstitialAd && _interstitialAd->IsLoaded();
}

// Gives zero by zero until the banner view has been created.
Engine::Vector2 AdsAdmob::GetBannerSize() {
    if (!_banner) return {0, 0};
    return {_banner->GetWidthInPixels(), _banner->GetHeightInPixels()};
}

void AdsAdmob::LoadBannerAd() {
    Services::AdNotifications on;
    on.loaded = [this](const std::string&) {
        OnMainThread([this] {
            _bannerTween.Kill();
            // The banner's counter is a plain integer, so it changes only inside posted work; the
            // other two are atomic and change on the network's thread.
            _bannerLoadAttemp = 0;
            _onBannerLoaded.Invoke();
        });
    };
    on.failedToLoad = [this](const Services::AdError& error) {
        Log("Banner failed to load " + Outside(error.ToString()));
        // The increment comes before the call, so the first failure passes 1 and waits the
        // shortest interval.
        OnMainThread(
            [this] { ScheduleRetry(_bannerTween, ++_bannerLoadAttemp, &AdsAdmob::RequestBannerAd); });
    };
    on.paid = [this](const Services::AdValue& value) { Paid(value); };
    if (_banner) _banner->Destroy();
    _banner = std::make_unique<Services::BannerView>(OrvaneConfig::CONFIG.admobBanner, s_bannerSize,
                                                     _bannerPosition, std::move(on));
    RequestBannerAd();
    // Shown only if the game has asked for it (through the facade's rules) by now.
    if (_bannerVisible) _banner->Show();
}

void AdsAdmob::RequestBannerAd() {
    Log("Requesting Banner Ad.");
    _bannerTween.Kill();  // this request replaces a pending retry
    // The same view loads again, so a retry keeps the banner where the game put it, and hidden
    // if the game hid it.
    _banner->LoadAd();
}

// Serves the first load, the retries and the replacement after a close or a failed show. Each call
// makes a new advert object with its own handlers, unlike the banner, whose view is kept across
// retries.
void AdsAdmob::LoadInterstitialAd() {
    Log("Requesting Interstitial Ad.");
    _interstitalTween.Kill();  // this load replaces a pending retry
    if (_interstitialAd) _interstitialAd->Destroy();
    // An advert replaced before its show was reported still answers its caller.
    if (auto onClosed = std::exchange(_onInterstitialClosed, nullptr)) onClosed();

    Services::AdNotifications on;
    on.loaded = [this](const std::string& info) {
        Log("Interstitial loaded " + Outside(info));
        _interstitalLoadAttemp = 0;
        // The tween is left to the main thread, while the atomic counter has been reset at once.
        OnMainThread([this] { _interstitalTween.Kill(); });
    };
    on.failedToLoad = [this](const Services::AdError& error) {
        Log("Interstitial failed to load " + Outside(error.ToString()));
        ++_interstitalLoadAttemp;
        OnMainThread([this] {
            ScheduleRetry(_interstitalTween, _interstitalLoadAttemp, &AdsAdmob::LoadInterstitialAd);
        });
    };
    on.closed = [this] { OnMainThread([this] { InterstitialClosed(); }); };
    on.failedToShow = [this](const Services::AdError& error) {
        Log("Interstitial failed to show " + Outside(error.ToString()));
        OnMainThread([this] {
            // The slot is emptied before the callback runs, so the load that follows cannot answer
            // the same caller again.
            if (auto onClosed = std::exchange(_onInterstitialClosed, nullptr)) onClosed();
            LoadInterstitialAd();
        });
    };
    on.paid = [this](const Services::AdValue& value) { Paid(value); };
    _interstitialAd = std::make_unique<Services::FullScreenAd>(
        Services::AdKind::Interstitial, OrvaneConfig::CONFIG.admobInterstitial, std::move(on));
    _interstitialAd->Load();
}

void AdsAdmob::LoadRewardedAd() {
    Log("Requesting Rewarded Ad.");
    _rewardedTween.Kill();
    // A caller still waiting when its advert is replaced is told that no reward was earned.
    if (auto onRewarded = std::exchange(_onRewardedClosed, nullptr)) onRewarded(false);

    Services::AdNotifications on;
    on.closed = [this] {
        bool rewarded = _rewarded;  // the reward, if any, was delivered before the close
        OnMainThread([this, rewarded] { RewardedClosed(rewarded); });
    };
    on.failedToShow = [this](const Services::AdError& error) {
        Log("Rewarded failed to show: " + Outside(error.ToString()));
        OnMainThread([this] {
            if (auto onRewarded = std::exchange(_onRewardedClosed, nullptr)) onRewarded(false);
            LoadRewardedAd();
        });
    };
    on.loaded = [this](const std::string& info) {
        Log("Rewarded loaded " + Outside(info));
        _rewardedLoadAttemp = 0;
        OnMainThread([this] { _rewardedTween.Kill(); });
    };
    on.failedToLoad = [this](const Services::AdError& error) {
        Log("Rewarded failed to load " + Outside(error.ToString()));
        // The limit bounds the counter, not the retries, which go on. With the default settings it
        // stops at 18, long after the wait has reached its maximum.
        if (_rewardedLoadAttemp <= s_reloadMaxAttemp) ++_rewardedLoadAttemp;
        OnMainThread(
            [this] { ScheduleRetry(_rewardedTween, _rewardedLoadAttemp, &AdsAdmob::LoadRewardedAd); });
    };
    // Only notes the reward; the caller hears of it after the advert has closed.
    on.earnedReward = [this](const Services::AdReward& reward) {
        Log("User earned reward " + Outside(reward.ToString()));
        _rewarded = true;
    };
    on.paid = [this](const Services::AdValue& value) { Paid(value); };
    // The previous rewarded advert is used up; replacing it releases it.
    _rewardedAd = std::make_unique<Services::FullScreenAd>(Services::AdKind::Rewarded,
                                                           OrvaneConfig::CONFIG.admobRewarded, std::move(on));
    _rewardedAd->Load();
}

// Doubles the wait once for each failure after the first. With the defaults, failures 1 to 5 give
// 5, 10, 20, 40 and 60 seconds: the fifth reaches 80 and is cut to 60. The loop ends once the
// maximum is reached, so a large count cannot overflow the delay.
float AdsAdmob::RetryDelay(int32_t failures) {
    float delay = s_reloadInterval;
    for (int32_t i = 1; i < failures && delay < s_reloadIntervalMax; ++i) delay *= 2;
    return std::min(delay, s_reloadIntervalMax);
}

// The caller passes its own kind's tween and load method, so the kinds retry independently.
// Killing the old tween first leaves at most one retry pending for each.
void AdsAdmob::ScheduleRetry(Engine::Tween& retry, int32_t failures, void (AdsAdmob::*load)()) {
    retry.Kill();
    retry = Engine::Tweens::DelayedCall(RetryDelay(failures), [this, load] { (this->*load)(); });
}

void AdsAdmob::InterstitialClosed() {
    // A report still pending is delivered now rather than dropped.
    _interstitialCallBackDelayTween.Complete();
    // The callback moves from the slot into the delayed call, which then owns the duty to answer.
    auto onClosed = std::exchange(_onInterstitialClosed, nullptr);
    _interstitialCallBackDelayTween = Engine::Tweens::DelayedCall(s_callbackDelay, [this, onClosed] {
        if (onClosed) onClosed();
        LoadInterstitialAd();
    });
}

// Carries the result as a value through the delay instead of reading _rewarded again, since a new
// show would clear that flag in the meantime.
void AdsAdmob::RewardedClosed(bool rewarded) {
    _rewardedCallBackDelayTween.Complete();
    auto onRewarded = std::exchange(_onRewardedClosed, nullptr);
    _rewardedCallBackDelayTween = Engine::Tweens::DelayedCall(s_callbackDelay, [this, onRewarded, rewarded] {
        if (onRewarded) onRewarded(rewarded);
        LoadRewardedAd();
    });
}

// The value is copied into the posted work, which runs after the notification has returned. The
// attribution service gets the revenue even when no paid callback has been set.
void AdsAdmob::Paid(const Services::AdValue& value) {
    OnMainThread([this, value] {
        AdjustManager::LogAdRevenueAdmob(value);
        if (_onPaid) _onPaid(value.valueMicros, value.currencyCode);
    });
}

}  // namespace Orvane
