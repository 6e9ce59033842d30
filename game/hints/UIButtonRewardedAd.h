#pragma once
// A button that plays a rewarded advert: a click asks the advert facade for one with this
// button's placement, and the outcome is raised as eventRewarded (true when the advert was
// watched to the end; false when it failed, was closed early or none was ready). The facade
// answers every request exactly once; an answer that arrives after the button is gone is dropped.
// Main thread.
#include <string>
#include "engine/core/events/Event.h"
#include "framework/presentation/UIButtonBase.h"

namespace Game {

class UIButtonRewardedAd : public KilnFramework::Runtime::UIButtonBase {
public:
    void Button_OnClick() override;
    virtual void HandleRewarded(bool isRewarded);
    const std::string& placement() const { return _placement; }

    Engine::Event<bool> eventRewarded;

    static void Reflect(Engine::TypeBuilder<UIButtonRewardedAd>& t) {
        t.Base<KilnFramework::Runtime::UIButtonBase>().Field("_placement", &UIButtonRewardedAd::_placement);
    }

private:
    std::string _placement;
};

}  // namespace Game
