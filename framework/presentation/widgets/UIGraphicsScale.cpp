/*
 * Builds one paused tween from the rest scale to the pressed scale, which the pointer handlers
 * then only steer forward or back. Awake must run first, since it creates the tween they use.
 */
#include "framework/presentation/widgets/UIGraphicsScale.h"

#include <cmath>
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIGraphicsScale, "KilnFramework.Runtime.UIGraphicsScale")

namespace KilnFramework::Runtime {

void UIGraphicsScale::Awake() {
    if (!_tfTarget) _tfTarget = transformCached();
    Engine::Transform* target = _tfTarget.get();
    Engine::Vector3 scale = target->localScale();
    // The rest scale is set before the tween is made, because the tween starts from the scale it
    // finds.
    target->localScale({_scaleValue.x, _scaleValue.x, scale.z});
    const float pressed = _scaleValue.y;
    _tween = Engine::TransformTweens::Scale(target, Engine::Vector3{pressed, pressed, pressed},
                                            std::abs(_scaleValue.x - _scaleValue.y) / _scaleSpeed)
                 .SetAutoKill(false)
                 .SetUpdate(true);
    // Restarting fixes the start value (the rest scale); the tween then waits for a press.
    _tween.Restart();
    _tween.Pause();
}

void UIGraphicsScale::OnDestroy() { _tween.Kill(); }

void UIGraphicsScale::ScaleUp() { _tween.PlayForward(); }
void UIGraphicsScale::ScaleDown() { _tween.PlayBackwards(); }

void UIGraphicsScale::OnPointerDown(const Engine::PointerEventData&) {
    _isDown = true;
    ScaleUp();
}

void UIGraphicsScale::OnPointerUp(const Engine::PointerEventData&) {
    _isDown = false;
    ScaleDown();
}

void UIGraphicsScale::OnPointerEnter(const Engine::PointerEventData&) {
    if (_isDown) ScaleUp();
}

// _isDown stays set here, so a held pointer that comes back shrinks the element again.
void UIGraphicsScale::OnPointerExit(const Engine::PointerEventData&) {
    if (_isDown) ScaleDown();
}

}  // namespace KilnFramework::Runtime
