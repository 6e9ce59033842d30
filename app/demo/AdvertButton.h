#pragma once
// Demo only: a button that asks the advert facade for an advert, so the adverts can be tried by
// hand, and a label that says how the request went. `_kind` is "interstitial", "rewarded" or
// "banner"; the banner button moves the banner from the bottom to the top, then hides it, then
// shows it at the bottom again.
//
// The demo scene starts without the splash, whose SDK start installs the advert manager. So the
// first advert button created runs OrvaneAdsSdk::InitAds itself when no manager is installed
// yet, saying so in the log; the first adverts are ready about half a second later.
#include <string>
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/graphics/Text.h"

namespace Demo {

class AdvertButton : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<AdvertButton>& t) {
        t.Field("_kind", &AdvertButton::_kind).Field("_status", &AdvertButton::_status);
    }

private:
    void Button_OnClick();
    void Status(const std::string& text);

    std::string _kind;
    Engine::Ref<Engine::Text> _status;
    int _bannerStep = 0;  // 0: at the bottom (where it starts), 1: at the top, 2: hidden
};

}  // namespace Demo
