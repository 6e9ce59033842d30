#pragma once
// The buttons that open and close popups.
//   UIButtonOpenPopup: a click makes a popup from _popup (UIPopupHelper::Create), raises
//     eventSpawnPopup with it when it has listeners, then calls HandleSpawnPopup for derived
//     buttons.
//   UIButtonClosePopup: a click asks the nearest popup among its object's ancestors to close
//     (Close, so the popup's _allowClose applies); templates carry it on their close buttons.
// Main thread.
#include "engine/core/events/Event.h"
#include "engine/core/objects/SceneObject.h"
#include "framework/presentation/UIButtonBase.h"

namespace KilnFramework::Runtime {

class UIPopupBehaviour;

class UIButtonOpenPopup : public UIButtonBase {
public:
    void Button_OnClick() override;
    virtual void HandleSpawnPopup(UIPopupBehaviour* popup) {}

    Engine::Event<UIPopupBehaviour*> eventSpawnPopup;

    static void Reflect(Engine::TypeBuilder<UIButtonOpenPopup>& t) {
        t.Base<UIButtonBase>().Field("_popup", &UIButtonOpenPopup::_popup);
    }

private:
    Engine::Ref<Engine::SceneObject> _popup;
};

class UIButtonClosePopup : public UIButtonBase {
public:
    void Button_OnClick() override;
    static void Reflect(Engine::TypeBuilder<UIButtonClosePopup>& t) { t.Base<UIButtonBase>(); }
};

}  // namespace KilnFramework::Runtime
