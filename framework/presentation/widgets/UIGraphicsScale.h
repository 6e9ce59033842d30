#pragma once
// The press effect of a UI element: it shrinks from _scaleValue.x (at rest) toward _scaleValue.y
// while the pointer is held on it, and grows back when released or when the held pointer slides
// off (sliding back on shrinks it again). One scale tween made at creation is played forward and
// backwards from wherever it stands, so a quick tap shrinks only partly. It runs on unscaled
// time at _scaleSpeed scale units per second, over |x - y| / speed seconds (0.1 s by default);
// with equal values it has length 0 and presses change nothing. A speed that gives no finite
// length (0, or below 0) makes the press instant, with one warning when the element is made.
// _tfTarget (default: the own transform) is the scaled element. Main thread.
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/input/PointerEvents.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class UIGraphicsScale : public CachedComponent,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerClickHandler {
public:
    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerUp(const Engine::PointerEventData& e) override;
    void OnPointerEnter(const Engine::PointerEventData& e) override;
    void OnPointerExit(const Engine::PointerEventData& e) override;
    void OnPointerClick(const Engine::PointerEventData& e) override {}

    // Toward the pressed scale, and back toward the rest scale.
    void ScaleUp();
    void ScaleDown();
    bool isDown() const { return _isDown; }
    Engine::Tween tween() const { return _tween; }

    static void Reflect(Engine::TypeBuilder<UIGraphicsScale>& t) {
        t.Base<CachedComponent>()
            .Field("_tfTarget", &UIGraphicsScale::_tfTarget)
            .Field("_scaleValue", &UIGraphicsScale::_scaleValue)
            .Field("_scaleSpeed", &UIGraphicsScale::_scaleSpeed);
    }

private:
    Engine::Ref<Engine::Transform> _tfTarget;
    Engine::Vector2 _scaleValue{1, 0.9f};
    float _scaleSpeed = 1;
    bool _isDown = false;
    Engine::Tween _tween;
    Engine::Vector3 _restScale{1, 1, 1};
    bool _instant = false;  // the tween has length 0
};

}  // namespace KilnFramework::Runtime
