#pragma once
// A UI button: raises onClick when a press that began on it is released over it, with the
// primary (left) button, while it is active, enabled and interactable and every canvas group
// above it is interactable. Moving off before the release cancels the click (the event system
// sends no click then). The button needs a raycast target (an Image) on its object or below it
// to be hit. Listeners are delegates: AddListener(Delegate<>(this, &T::OnClick)) and
// RemoveListener with an equal delegate. Main thread.
#include "engine/core/events/Event.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/input/PointerEvents.h"

namespace Engine {

class ButtonClickedEvent : public Event<> {
public:
    void AddListener(const Delegate<>& d) { Subscribe(d); }
    void RemoveListener(const Delegate<>& d) { Unsubscribe(d); }
    void RemoveAllListeners() { Clear(); }
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    ButtonClickedEvent& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    // Own flag and every enclosing canvas group's.
    bool IsInteractable() const;
    // A press on it is held (and not yet released).
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override { hovered_ = true; }
    void OnPointerExit(const PointerEventData& e) override { hovered_ = false; }
    void OnDisable() override { pressed_ = hovered_ = false; }

    bool usesFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Button>& t) { t.Field("interactable", &Button::interactable_); }

private:
    ButtonClickedEvent onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Engine
