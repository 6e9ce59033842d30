/*
 * Both click handlers pass straight to the static scene loader, the first with its reflected
 * index, which is 0 unless set, and neither changes any state here.
 */
#include "framework/presentation/widgets/UISceneButtons.h"

#include "framework/presentation/scenes/SceneLoaderHelper.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonLoadScene, "KilnFramework.Runtime.UIButtonLoadScene")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonReloadScene, "KilnFramework.Runtime.UIButtonReloadScene")

namespace KilnFramework::Runtime {

void UIButtonLoadScene::Button_OnClick() { SceneLoaderHelper::Load(_sceneIndex); }
void UIButtonReloadScene::Button_OnClick() { SceneLoaderHelper::Reload(); }

}  // namespace KilnFramework::Runtime
