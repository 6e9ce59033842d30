/*
 * Converts drag positions into line points and decides when a line may start, advance or end.
 * Begin and drag events both run through DragTo into DrawLogic, which adds points to the DrawLine
 * and posts EventDrawLine for each step laid; EventInkEmpty sets the flag that stops further
 * points. Ending the drag starts the line's physics, posts EventDrawComplete and disables the
 * component, until EventLevelLoaded resets the state and enables it again.
 */
#include "game/draw/Draw.h"

#include "engine/physics/Physics2D.h"
#include "framework/core/debug/KilnDebug.h"
#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::Draw, "Game.Draw")

namespace Game {

using Engine::Vector2;
using KilnFramework::Runtime::StaticBus;

namespace {
// Development diagnostics: where the line may not start (orange) and the ray an obstacle stopped
// (magenta, apart from the red error line, with a circle at the hit), kept on the screen for a
// moment.
constexpr float RefusalShownFor = 0.5f;
constexpr Engine::Color RefusedStart{1, 0.6f, 0, 1};
constexpr Engine::Color BlockedRay{1, 0.3f, 1, 1};
}  // namespace

void Draw::Awake() {
    SceneSingleton<Draw>::Awake();
    // The base Awake can leave this instance destroyed or marked for destruction; returning here
    // keeps such an instance from subscribing.
    if (!Engine::IsAlive(this) || isDestroyRequested()) return;
    _line = GetComponent<DrawLine>();
    _camera = Engine::Camera::main();
    if (_touchDetector) {
        _touchDetector->eventBeginDrag.Subscribe({this, &Draw::TouchDetector_EventBeginDrag});
        _touchDetector->eventDrag.Subscribe({this, &Draw::TouchDetector_EventDrag});
        _touchDetector->eventEndDrag.Subscribe({this, &Draw::TouchDetector_EventEndDrag});
    }
    StaticBus<EventInkEmpty>::Subscribe({this, &Draw::StaticBus_EventInkEmpty});
    StaticBus<EventLevelLoaded>::Subscribe({this, &Draw::StaticBus_EventLevelLoaded});
}

void Draw::OnDestroy() {
    SceneSingleton<Draw>::OnDestroy();
    if (UITouchDetector* t = _touchDetector.get()) {
        t->eventBeginDrag.Unsubscribe({this, &Draw::TouchDetector_EventBeginDrag});
        t->eventDrag.Unsubscribe({this, &Draw::TouchDetector_EventDrag});
        t->eventEndDrag.Unsubscribe({this, &Draw::TouchDetector_EventEndDrag});
    }
    StaticBus<EventInkEmpty>::Unsubscribe({this, &Draw::StaticBus_EventInkEmpty});
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &Draw::StaticBus_EventLevelLoaded});
}

void Draw::DragTo(const Engine::PointerEventData& e) {
    if (!enabled()) return;
    // Looked up again here in case there was no main camera at Awake.
    if (!_camera) _camera = Engine::Camera::main();
    if (!_camera) return;
    Engine::Vector3 world = _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    DrawLogic({world.x, world.y});
}

void Draw::TouchDetector_EventBeginDrag(const Engine::PointerEventData& e) { DragTo(e); }
void Draw::TouchDetector_EventDrag(const Engine::PointerEventData& e) { DragTo(e); }

void Draw::TouchDetector_EventEndDrag(const Engine::PointerEventData&) {
    // A completed drag disables the component, so a later release cannot post EventDrawComplete
    // again.
    if (!enabled()) return;
    if (_line) {
        _line->SetLineErrorEnabled(false);
        // Runs before the post, so handlers of EventDrawComplete meet a line whose physics is
        // already set up.
        _line->ActiveLinePhysics();
    }
    StaticBus<EventDrawComplete>::Post();
    enabled(false);
}

void Draw::StaticBus_EventInkEmpty(const EventInkEmpty&) { _isOutOfInk = true; }

void Draw::StaticBus_EventLevelLoaded(const EventLevelLoaded&) {
    if (_line) _line->Clear();
    _isStarted = _isBlocked = _isOutOfInk = false;
    enabled(true);
}

void Draw::AddPoint(Vector2 position) {
    if (_line) _line->AddPoint({position.x, position.y, 0});
    // Updated even without a line, since DrawLogic measures and casts the next step from here.
    _lastPos = position;
}

void Draw::DrawLogic(Vector2 position) {
    if (!_isStarted) {
        // The line cannot start inside or right at an obstacle; the next position tries again.
        if (Engine::Physics2D::Raycast(position, {0, 1}, 0.01f, _avoidLayers)) {
            KILN_DEBUG(DrawCircle({position.x, position.y, 0}, 0.1f, 45, RefusedStart, RefusalShownFor));
            return;
        }
        _isStarted = true;
        _isBlocked = false;
        _lastPos = position;
        AddPoint(position);
        return;
    }
    Vector2 delta = position - _lastPos;
    float length = delta.magnitude();
    Vector2 direction = length > 0.00001f ? delta / length : Vector2{};
    // Below the minimum distance only the drawn tip follows the pointer; _lastPos stays, so the
    // gap is still measured from the last stored point. After a block this shortcut is skipped:
    // even a short move is tested by a ray, and a clear one ends the blocked state.
    if (!_isBlocked && length < _minDistance) {
        if (_line) _line->SetLastPoint({position.x, position.y, 0});
        return;
    }
    while (length > 0) {
        // Tested on each pass because the flag can change during the loop, if a handler of the
        // EventDrawLine posted below reports the ink empty.
        if (_isOutOfInk) return;
        // With _minDistance 0.1, a jump of 0.25 is laid as steps of 0.1, 0.1 and 0.05. The short
        // last step lands on the pointer, and length then drops below 0 and ends the loop.
        float step = length >= _minDistance ? _minDistance : length;
        // AddPoint has moved _lastPos to the end of the previous step, so the rays join end to end
        // and leave no stretch untested.
        Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(_lastPos, direction, step, _avoidLayers);
        _isBlocked = static_cast<bool>(hit);
        if (_isBlocked) {
            Engine::Vector3 from{_lastPos.x, _lastPos.y, 0}, at{hit.point().x, hit.point().y, 0};
            KILN_DEBUG(DrawLine(from, at, BlockedRay, RefusalShownFor));
            KILN_DEBUG(DrawCircle(at, 0.05f, 45, BlockedRay, RefusalShownFor));
            // The error segment reaches to the pointer, not to the hit. Points laid by earlier
            // passes stay in the line.
            if (_line) _line->DrawError({_lastPos.x, _lastPos.y, 0}, {position.x, position.y, 0});
            return;
        }
        AddPoint(_lastPos + direction * step);
        if (_line) _line->SetLineErrorEnabled(false);
        StaticBus<EventDrawLine>::Post(EventDrawLine(step));
        length -= _minDistance;
    }
}

}  // namespace Game
