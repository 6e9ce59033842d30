#pragma once
// Ready-made buttons that switch scenes through the scene loader (behind its transition):
//   UIButtonLoadScene    a click loads the scene of build index _sceneIndex
//   UIButtonReloadScene  a click loads the active scene again
// Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/presentation/UIButtonBase.h"

namespace KilnFramework::Runtime {

class UIButtonLoadScene : public UIButtonBase {
public:
    void Button_OnClick() override;

    static void Reflect(Engine::TypeBuilder<UIButtonLoadScene>& t) {
        t.Base<UIButtonBase>().Field("_sceneIndex", &UIButtonLoadScene::_sceneIndex);
    }

private:
    int _sceneIndex = 0;
};

class UIButtonReloadScene : public UIButtonBase {
public:
    void Button_OnClick() override;
    static void Reflect(Engine::TypeBuilder<UIButtonReloadScene>& t) { t.Base<UIButtonBase>(); }
};

}  // namespace KilnFramework::Runtime
