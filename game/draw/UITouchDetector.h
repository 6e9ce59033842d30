#pragma once
// A UI touch surface: relays the pointer gestures made on the area it covers as events. Begin
// drag sets the dragging flag before raising, end drag clears it before raising, and a click is
// not raised while a drag is in progress.
#include "engine/core/events/Event.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/input/PointerEvents.h"

namespace Game {

class UITouchDetector : public Engine::Component,
                        public Engine::IPointerClickHandler,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler {
public:
    using PointerEvent = Engine::Event<const Engine::PointerEventData&>;
    PointerEvent eventPointerClick;
    PointerEvent eventPointerDown;
    PointerEvent eventPointerUp;
    PointerEvent eventPointerEnter;
    PointerEvent eventPointerExit;
    PointerEvent eventBeginDrag;
    PointerEvent eventDrag;
    PointerEvent eventEndDrag;

    void OnPointerClick(const Engine::PointerEventData& e) override;
    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerUp(const Engine::PointerEventData& e) override;
    void OnBeginDrag(const Engine::PointerEventData& e) override;
    void OnDrag(const Engine::PointerEventData& e) override;
    void OnEndDrag(const Engine::PointerEventData& e) override;
    void OnPointerEnter(const Engine::PointerEventData& e) override;
    void OnPointerExit(const Engine::PointerEventData& e) override;

    bool isDragging() const { return _isDragging; }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<UITouchDetector>&) {}

private:
    bool _isDragging = false;
};

}  // namespace Game
