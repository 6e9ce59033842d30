#pragma once
// An advert manager for tests: it records the calls made of it and holds each show open until
// the test closes it (CloseInterstitial, CloseRewarded), as a real advert stays up until the
// player closes it. Readiness is set by the test.
#include <string>
#include <utility>
#include <vector>
#include "engine/core/events/Event.h"
#include "sdk/ads/IAdsManager.h"

namespace TestSupport {

class FakeAds final : public Orvane::IAdsManager {
public:
    void ConstructPaidCallback(Orvane::AdPaidCallback) override {}
    void ConstructBannerLoadedCallback(Engine::Delegate<> onLoaded) override { bannerLoaded += onLoaded; }
    void ShowInterstitial(Orvane::AdClosedCallback onClosed) override {
        calls.push_back("ShowInterstitial");
        pendingClose = std::move(onClosed);
    }
    void ShowRewarded(Orvane::AdRewardedCallback onRewarded) override {
        calls.push_back("ShowRewarded");
        pendingReward = std::move(onRewarded);
    }
    void SetBannerPosition(Orvane::AdsBannerPosition position) override {
        calls.push_back("SetBannerPosition " + std::to_string(static_cast<int>(position)));
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    bool IsRewardedReady() override {
        ++readyQueries;
        return rewardedReady;
    }
    bool IsInterstitialReady() override {
        ++readyQueries;
        return interstitialReady;
    }
    Engine::Vector2 GetBannerSize() override { return {320, 50}; }

    void CloseInterstitial() { std::exchange(pendingClose, nullptr)(); }
    void CloseRewarded(bool rewarded) { std::exchange(pendingReward, nullptr)(rewarded); }

    std::vector<std::string> calls;
    Orvane::AdClosedCallback pendingClose;
    Orvane::AdRewardedCallback pendingReward;
    Engine::Event<> bannerLoaded;
    bool interstitialReady = true, rewardedReady = true;
    int readyQueries = 0;
};

}  // namespace TestSupport
