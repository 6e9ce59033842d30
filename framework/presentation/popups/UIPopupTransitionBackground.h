#pragma once
// The dimmed background behind a popup: a full-screen object "BG" made beside the popup, directly
// behind it, that fades in to _color and, with _closeOnClick, closes the popup on a click (when
// the popup allows closing). The object is removed when the popup's closing has finished.
// Main thread.
#include "engine/core/math/Color.h"
#include "engine/core/objects/SceneObject.h"
#include "framework/presentation/popups/UIPopupTransition.h"

namespace KilnFramework::Runtime {

class UIPopupTransitionBackground : public UIPopupTransition {
public:
    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;
    Engine::SceneObject* background() const { return _objBG.get(); }

    static void Reflect(Engine::TypeBuilder<UIPopupTransitionBackground>& t) {
        t.Base<UIPopupTransition>()
            .Field("_closeOnClick", &UIPopupTransitionBackground::_closeOnClick)
            .Field("_color", &UIPopupTransitionBackground::_color)
            .Field("_durationRatio", &UIPopupTransitionBackground::_durationRatio);
    }

private:
    void SpawnBackground(UIPopupBehaviour& popup);
    void ButtonBackground_OnClick();
    void Popup_OnClosed();

    bool _closeOnClick = true;
    Engine::Color _color{0, 0, 0, 0.6f};
    float _durationRatio = 0.5f;
    Engine::Ref<UIPopupBehaviour> _popup;
    Engine::Ref<Engine::SceneObject> _objBG;
};

}  // namespace KilnFramework::Runtime
