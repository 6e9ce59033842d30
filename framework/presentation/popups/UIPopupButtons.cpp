/*
 * Turns button clicks into opening or closing a popup. Opening hands the new popup to outside
 * listeners first and to the virtual hook second; closing walks up the object tree until it meets
 * a popup.
 */
#include "framework/presentation/popups/UIPopupButtons.h"

#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "framework/presentation/popups/UIPopupHelper.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonOpenPopup, "KilnFramework.Runtime.UIButtonOpenPopup")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonClosePopup, "KilnFramework.Runtime.UIButtonClosePopup")

namespace KilnFramework::Runtime {

void UIButtonOpenPopup::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    // An empty _popup makes Create throw std::invalid_argument, so neither the listeners nor
    // HandleSpawnPopup run for that click.
    UIPopupBehaviour* popup = UIPopupHelper::Create(_popup.get());
    if (eventSpawnPopup.HasListeners()) eventSpawnPopup.Invoke(popup);
    HandleSpawnPopup(popup);
}

void UIButtonClosePopup::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    // The walk begins at the button's own object, so a popup component there wins over one further
    // up. If the root is passed without a match, nothing is closed.
    for (Engine::SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* popup = o->GetComponent<UIPopupBehaviour>()) {
            popup->Close();
            return;
        }
}

}  // namespace KilnFramework::Runtime
