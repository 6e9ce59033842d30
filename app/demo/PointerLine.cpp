/*
 * Extends a line on the z = 0 plane while the pointer is held, by at most one point a frame.
 */
#include "app/demo/PointerLine.h"

#include "engine/core/runtime/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/LineRenderer.h"

namespace Demo {

void PointerLine::Awake() { _line = GetComponent<Engine::LineRenderer>(); }

void PointerLine::Update() {
    Engine::Camera* cam = Engine::Camera::main();
    if (!_line || !cam || !Engine::Input::GetMouseButton(0)) return;
    Engine::Vector2 m = Engine::Input::mousePosition();
    Engine::Vector3 world = cam->ScreenToWorldPoint({m.x, m.y, 10});
    world.z = 0;
    if (Engine::Input::GetMouseButtonDown(0)) {
        // Cutting the line to one point discards the previous stroke.
        _line->positionCount(1);
        _line->SetPosition(0, world);
        return;
    }
    int n = _line->positionCount();
    // A full line ignores further movement until the next press.
    if (n >= _maxPoints) return;
    // The n > 0 test keeps an empty line from being read at index -1.
    if (n > 0 && Engine::Vector3::Distance(_line->GetPosition(n - 1), world) < _minDistance) return;
    _line->positionCount(n + 1);
    _line->SetPosition(n, world);
}

}  // namespace Demo

ENGINE_REGISTER_TYPE(Demo::PointerLine, "Demo.PointerLine")
