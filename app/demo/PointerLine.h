#pragma once
// Demo only: draws a line behind the pointer. A press starts a new line at the pointer; moving
// while pressed adds a point once it is `_minDistance` world units from the last one (up to
// `_maxPoints`). Before the first press the line shows the authored positions, so a screenshot
// has something to show. Needs a LineRenderer on the same object and a main camera.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
class LineRenderer;
}

namespace Demo {

class PointerLine : public Engine::Component {
public:
    void Awake() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<PointerLine>& t) {
        t.Field("_minDistance", &PointerLine::_minDistance).Field("_maxPoints", &PointerLine::_maxPoints);
    }

private:
    Engine::LineRenderer* _line = nullptr;
    float _minDistance = 0.1f;
    int _maxPoints = 512;
};

}  // namespace Demo
