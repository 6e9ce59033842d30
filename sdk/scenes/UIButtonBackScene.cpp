/*
 * Runs the base button's click handling first, then asks the live scene switcher, if any, to go
 * back.
 */
#include "sdk/scenes/UIButtonBackScene.h"

#include "sdk/scenes/SceneManager.h"

ENGINE_REGISTER_TYPE(Orvane::UIButtonBackScene, "Orvane.UIButtonBackScene")

namespace Orvane {

void UIButtonBackScene::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    if (SceneManager* switcher = SceneManager::INSTANCE()) switcher->BackScene();
}

}  // namespace Orvane
