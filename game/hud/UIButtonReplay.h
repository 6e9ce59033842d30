#pragma once
// The replay button: creates the current level again at once, in any stage of a play.
#include "framework/presentation/UIButtonBase.h"

namespace Game {

class UIButtonReplay : public KilnFramework::Runtime::UIButtonBase {
public:
    void Button_OnClick() override;
    static void Reflect(Engine::TypeBuilder<UIButtonReplay>& t) {
        t.Base<KilnFramework::Runtime::UIButtonBase>();
    }
};

}  // namespace Game
