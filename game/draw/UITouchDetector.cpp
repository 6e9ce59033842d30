/*
 * Each pointer callback from the engine is passed on, with its event data unchanged, to the event
 * that listeners subscribe to. The handlers share one flag, which the two drag ends write and the
 * click handler reads.
 */
#include "game/draw/UITouchDetector.h"

ENGINE_REGISTER_TYPE(Game::UITouchDetector, "Game.UITouchDetector")

namespace Game {

void UITouchDetector::OnPointerClick(const Engine::PointerEventData& e) {
    // A click delivered before OnEndDrag has run is dropped; one delivered after it goes through.
    if (_isDragging) return;
    eventPointerClick.Invoke(e);
}
void UITouchDetector::OnPointerDown(const Engine::PointerEventData& e) { eventPointerDown.Invoke(e); }
void UITouchDetector::OnPointerUp(const Engine::PointerEventData& e) { eventPointerUp.Invoke(e); }
void UITouchDetector::OnBeginDrag(const Engine::PointerEventData& e) {
    _isDragging = true;
    eventBeginDrag.Invoke(e);
}
void UITouchDetector::OnDrag(const Engine::PointerEventData& e) { eventDrag.Invoke(e); }
void UITouchDetector::OnEndDrag(const Engine::PointerEventData& e) {
    _isDragging = false;
    eventEndDrag.Invoke(e);
}
void UITouchDetector::OnPointerEnter(const Engine::PointerEventData& e) { eventPointerEnter.Invoke(e); }
void UITouchDetector::OnPointerExit(const Engine::PointerEventData& e) { eventPointerExit.Invoke(e); }

}  // namespace Game
