/*
 * Lets the base button handle the click first, then asks the current scene switcher, if any, to go
 * back.
 */
#include "sdk/startup/UIButtonBackScene.h"

#include "sdk/startup/SceneManager.h"

ENGINE_REGISTER_TYPE(Orvane::UIButtonBackScene, "Orvane.UIButtonBackScene")

namespace Orvane {

void UIButtonBackScene::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    if (SceneManager* switcher = SceneManager::INSTANCE()) switcher->BackScene();
}

}  // namespace Orvane
