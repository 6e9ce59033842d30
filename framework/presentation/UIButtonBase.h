#pragma once
// Base of the buttons: wires the UI button's click to the overridable Button_OnClick, so the most
// derived button's override runs on each click. The button is the one on this object, else the
// first one among its descendants.
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/input/Button.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class UIButtonBase : public CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;
    virtual void Button_OnClick() {}

    Engine::Button* button();
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<UIButtonBase>& t) {
        t.Base<CachedComponent>().Field("_button", &UIButtonBase::_button);
    }

private:
    void Clicked() { Button_OnClick(); }
    Engine::Ref<Engine::Button> _button;
};

}  // namespace KilnFramework::Runtime
