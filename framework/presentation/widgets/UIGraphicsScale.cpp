#include "framework/presentation/widgets/UIGraphicsScale.h"

#include <cmath>
#include <fmt/format.h>
#include "engine/core/logging/Log.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIGraphicsScale, "KilnFramework.Runtime.UIGraphicsScale")

namespace KilnFramework::Runtime {

void UIGraphicsScale::Awake() {
    if (!_tfTarget) _tfTarget = transformCached();
    Engine::Transform* target = _tfTarget.get();
    Engine::Vector3 scale = target->localScale();
    _restScale = {_scaleValue.x, _scaleValue.x, scale.z};
    target->localScale(_restScale);
    const float pressed = _scaleValue.y;
    float duration = std::abs(_scaleValue.x - _scaleValue.y) / _scaleSpeed;
    if (!(std::isfinite(duration) && duration >= 0)) {
        // A speed of 0 (or below) gives no length the tween can run; the press then acts at once.
        Engine::Debug::LogWarning(fmt::format(
            "UIGraphicsScale on '{}': _scaleSpeed {} gives the press no finite length; it scales at once",
            sceneObject()->name(), _scaleSpeed));
        duration = 0;
    }
    _instant = duration == 0;
    _tween = Engine::TransformTweens::Scale(target, Engine::Vector3{pressed, pressed, pressed}, duration)
                 .SetAutoKill(false)
                 .SetUpdate(true);
    // Restarting fixes the start value (the rest scale); the tween then waits for a press.
    _tween.Restart();
    _tween.Pause();
}

void UIGraphicsScale::OnDestroy() { _tween.Kill(); }

// A tween of length 0 has no position between its ends to play back from, so an instant press
// sets the scale itself.
void UIGraphicsScale::ScaleUp() {
    if (!_instant) _tween.PlayForward();
    else if (_tfTarget) _tfTarget->localScale({_scaleValue.y, _scaleValue.y, _scaleValue.y});
}
void UIGraphicsScale::ScaleDown() {
    if (!_instant) _tween.PlayBackwards();
    else if (_tfTarget) _tfTarget->localScale(_restScale);
}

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
