/*
 * Prepares the fade, move and scale parts of a popup's opening. Each method puts its target into
 * the start look at once and returns a tween to the end look, so the popup does not show its final
 * look before the sequence starts.
 */
#include "framework/presentation/popups/UIPopupTransitions.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/animation/UITweens.h"
#include "framework/core/extensions/TransformExtensions.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupTransitionFade,
                     "KilnFramework.Runtime.UIPopupTransitionFade")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupTransitionMove,
                     "KilnFramework.Runtime.UIPopupTransitionMove")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupTransitionScale,
                     "KilnFramework.Runtime.UIPopupTransitionScale")

namespace KilnFramework::Runtime {

Engine::Tween UIPopupTransitionFade::ConstructTransition(UIPopupBehaviour& popup) {
    Engine::CanvasGroup* group = popup.groupFade();
    // Without a group to fade, the empty handle tells the popup that this transition adds no
    // tween.
    if (!group) return {};
    group->alpha(0);
    return Engine::UITweens::Fade(group, 1, popup.openDuration() * _durationRatio);
}

Engine::Tween UIPopupTransitionMove::ConstructTransition(UIPopupBehaviour& popup) {
    // The fallback is stored in _target and used from then on. The cast yields null when the
    // object's transform is not a RectTransform, and the transition then takes no part.
    if (!_target) _target = dynamic_cast<Engine::RectTransform*>(transform());
    if (!_target) return {};
    _target->anchoredPosition(_startPos);
    // The default OutBack ease overshoots, so the panel runs slightly past _endPos before settling
    // on it.
    return Engine::UITweens::AnchorPos(_target.get(), _endPos, popup.openDuration() * _durationRatio)
        .SetEase(_ease);
}

Engine::Tween UIPopupTransitionScale::ConstructTransition(UIPopupBehaviour& popup) {
    if (!_target) _target = popup.transform();
    // By default the panel starts at 0.3 of full size; with OutBack it grows a little beyond 1
    // before coming to rest there.
    TransformExtensions::SetScaleXY(_target.get(), _startScale, _startScale);
    return Engine::TransformTweens::Scale(_target.get(), 1.0f, popup.openDuration() * _scaleDurationRatio)
        .SetEase(_ease);
}

}  // namespace KilnFramework::Runtime
