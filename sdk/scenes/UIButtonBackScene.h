#pragma once
// A button that switches back through the scene switcher (SceneManager::BackScene): from a
// scene opened directly, that is the splash, which starts the SDK and opens the game. Without a
// switcher in the scene the click does nothing. Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/presentation/UIButtonBase.h"

namespace Orvane {

class UIButtonBackScene : public KilnFramework::Runtime::UIButtonBase {
public:
    void Button_OnClick() override;
    static void Reflect(Engine::TypeBuilder<UIButtonBackScene>& t) {
        t.Base<KilnFramework::Runtime::UIButtonBase>();
    }
};

}  // namespace Orvane
