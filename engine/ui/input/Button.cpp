/*
 * Tracks whether the left button is held on the button and turns a click into onClick.
 */
#include "engine/ui/input/Button.h"

#include "engine/core/logging/Log.h"
#include "engine/ui/layout/CanvasGroup.h"

ENGINE_REGISTER_TYPE(Engine::Button, "Engine.Button")

namespace Engine {

bool Button::IsInteractable() const { return interactable_ && GroupState::Of(sceneObject()).interactable; }

void Button::OnPointerDown(const PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Interactability is not tested here, so a button that stops being interactable while held
    // still loses its pressed state.
    if (e.button == PointerButton::Left) pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData& e) {
    // Tested again because the state can change between press and click.
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    // A throwing listener must not take the event system down with it.
    try {
        onClick_.Invoke();
    } catch (const std::exception& ex) {
        Debug::LogException(std::string("Button '") + name() + "' onClick: " + ex.what());
    }
}

}  // namespace Engine
