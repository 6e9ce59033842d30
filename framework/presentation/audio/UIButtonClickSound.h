#pragma once
// Plays KilnFactory's button-click sound on each click of the button on this object (or the
// first one below it). A component of its own beside the button's behaviour, so any button, a
// popup's included, gets the click by carrying it, and the button bases stay silent. Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/input/Button.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class UIButtonClickSound : public CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<UIButtonClickSound>& t) { t.Base<CachedComponent>(); }

private:
    void Button_OnClick();
    Engine::Ref<Engine::Button> _button;
};

}  // namespace KilnFramework::Runtime
