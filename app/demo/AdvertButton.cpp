/*
 * Turns a click into an advert request and reports the outcome in a label. The kind set through
 * reflection picks the branch: interstitial and rewarded adverts report their end through
 * callbacks, while the banner's state is read right after the request. Awake and OnDestroy add and
 * remove the same object and method pair, so the button does not keep a listener to a destroyed
 * component.
 */
#include "app/demo/AdvertButton.h"

#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/input/Button.h"
#include "sdk/ads/OrvaneAdsSdk.h"

ENGINE_REGISTER_TYPE(Demo::AdvertButton, "Demo.AdvertButton")

namespace Demo {

using Orvane::AdsBannerPosition;
using Orvane::OrvaneAdsSdk;

void AdvertButton::Awake() {
    if (auto* b = GetComponent<Engine::Button>())
        b->onClick().AddListener({this, &AdvertButton::Button_OnClick});
    if (!OrvaneAdsSdk::adsManager()) {
        Engine::Debug::Log(
            "Demo: no advert manager is installed (the SDK start runs in the splash); starting one");
        OrvaneAdsSdk::InitAds();
    }
}

void AdvertButton::OnDestroy() {
    if (auto* b = GetComponent<Engine::Button>())
        b->onClick().RemoveListener({this, &AdvertButton::Button_OnClick});
}

void AdvertButton::Status(const std::string& text) {
    if (_status) _status->text(text);
}

void AdvertButton::Button_OnClick() {
    // The callbacks may run after this button is gone (the scene changed): they hold a Ref.
    Engine::Ref<AdvertButton> self(this);
    // The Ref is tested when the callback runs, not when it is made, so an advert that closes
    // after the button is gone changes nothing.
    auto status = [self](const std::string& text) {
        if (self) self->Status(text);
    };
    if (_kind == "interstitial") {
        // Asked before the show call, which could change the answers. If both checks pass and the
        // show is still refused, the message gives removed adverts as the reason.
        std::string reason = !OrvaneAdsSdk::IsInterstitialReady()      ? "none is loaded yet"
                             : !OrvaneAdsSdk::IsInterstitialOKToShow() ? "too soon after the last advert"
                                                                       : "";
        if (!OrvaneAdsSdk::ShowInterstitial([status] { status("Interstitial closed"); }, "demo"))
            Status("No interstitial: " + (reason.empty() ? std::string("adverts are removed") : reason));
    } else if (_kind == "rewarded") {
        if (!OrvaneAdsSdk::IsRewardedReady()) return Status("No rewarded advert: none is loaded yet");
        OrvaneAdsSdk::ShowRewarded([status](bool earned) { status(earned ? "Reward earned" : "No reward"); },
                                   "demo");
    } else if (_kind == "banner") {
        // The step starts at 0, so the first click gives 1 (top), the second 2 (hidden) and the
        // third 0 (bottom).
        _bannerStep = (_bannerStep + 1) % 3;
        if (_bannerStep == 2) {
            OrvaneAdsSdk::HideBanner();
            Status("Banner hidden");
        } else {
            AdsBannerPosition at = _bannerStep == 0 ? AdsBannerPosition::Bottom : AdsBannerPosition::Top;
            OrvaneAdsSdk::ShowBanner(0, 0, at);
            // The banner has already been requested by now; this check only chooses the message.
            if (!OrvaneAdsSdk::IsBannerOKToShow(0))
                Status("No banner: adverts are removed or it is too soon after installation");
            else
                Status(OrvaneAdsSdk::IsBannerLoaded()
                           ? (_bannerStep == 0 ? "Banner at the bottom" : "Banner at the top")
                           : "No banner loaded yet");
        }
    } else {
        Engine::Debug::LogWarning("Demo.AdvertButton: unknown kind \"" + _kind + "\"");
    }
}

}  // namespace Demo
