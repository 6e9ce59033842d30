/*
 * A click runs the base button's handling, then requests the advert; the answer comes back through
 * a callback into HandleRewarded, which raises the event.
 */
#include "game/hints/UIButtonRewardedAd.h"

#include "sdk/ads/OrvaneAdsSdk.h"

ENGINE_REGISTER_TYPE(Game::UIButtonRewardedAd, "Game.UIButtonRewardedAd")

namespace Game {

void UIButtonRewardedAd::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    Orvane::OrvaneAdsSdk::ShowRewarded(
        [self = Engine::Ref<UIButtonRewardedAd>(this)](bool isRewarded) {
            if (self) self->HandleRewarded(isRewarded);
        },
        _placement, {});
}

void UIButtonRewardedAd::HandleRewarded(bool isRewarded) {
    eventRewarded.Invoke(isRewarded);
}

}  // namespace Game
