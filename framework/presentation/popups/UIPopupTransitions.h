#pragma once
// The panel transitions of a popup: a fade of the popup's canvas group, a move of a panel's
// anchored position and a scale of a panel. Each sets the start look when the popup builds its
// sequence and answers the tween to the end look over the popup's opening duration times its
// ratio. Main thread.
#include "engine/core/objects/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/presentation/popups/UIPopupTransition.h"

namespace KilnFramework::Runtime {

// The popup's canvas group from transparent to opaque, with the tweening default ease.
class UIPopupTransitionFade : public UIPopupTransition {
public:
    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

    static void Reflect(Engine::TypeBuilder<UIPopupTransitionFade>& t) {
        t.Base<UIPopupTransition>().Field("_durationRatio", &UIPopupTransitionFade::_durationRatio);
    }

private:
    float _durationRatio = 1;
};

// A panel's anchored position from _startPos to _endPos (the transition's own rectangle when no
// target is set).
class UIPopupTransitionMove : public UIPopupTransition {
public:
    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

    static void Reflect(Engine::TypeBuilder<UIPopupTransitionMove>& t) {
        t.Base<UIPopupTransition>()
            .Field("_target", &UIPopupTransitionMove::_target)
            .Field("_startPos", &UIPopupTransitionMove::_startPos)
            .Field("_endPos", &UIPopupTransitionMove::_endPos)
            .Field("_ease", &UIPopupTransitionMove::_ease)
            .Field("_durationRatio", &UIPopupTransitionMove::_durationRatio);
    }

private:
    Engine::Ref<Engine::RectTransform> _target;
    Engine::Vector2 _startPos{};
    Engine::Vector2 _endPos{};
    Engine::Ease _ease = Engine::Ease::OutBack;
    float _durationRatio = 1;
};

// A panel's x and y scale from _startScale to 1 (the popup's transform when no target is set).
class UIPopupTransitionScale : public UIPopupTransition {
public:
    Engine::Tween ConstructTransition(UIPopupBehaviour& popup) override;

    static void Reflect(Engine::TypeBuilder<UIPopupTransitionScale>& t) {
        t.Base<UIPopupTransition>()
            .Field("_target", &UIPopupTransitionScale::_target)
            .Field("_startScale", &UIPopupTransitionScale::_startScale)
            .Field("_ease", &UIPopupTransitionScale::_ease)
            .Field("_scaleDurationRatio", &UIPopupTransitionScale::_scaleDurationRatio);
    }

private:
    Engine::Ref<Engine::Transform> _target;
    float _startScale = 0.3f;
    Engine::Ease _ease = Engine::Ease::OutBack;
    float _scaleDurationRatio = 1;
};

}  // namespace KilnFramework::Runtime
