/*
 * Builds a four-corner polygon from size and offset whenever the base class rebuilds, which a new
 * size triggers through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

ENGINE_REGISTER_TYPE(Engine::BoxCollider2D, "Engine.BoxCollider2D")

namespace Engine {

void BoxCollider2D::size(Vector2 value) {
    size_ = value;
    ShapeChanged();
}

void BoxCollider2D::CreateShapes(const ShapeFrame& frame) {
    Vector2 h = size_ * 0.5f;
    // Absolute values let a mirrored (negative) scale through; Set builds a convex hull, so the
    // reversed corner order does no harm.
    if (std::fabs(size_.x * frame.scale.x) < 2 * b2_linearSlop ||
        std::fabs(size_.y * frame.scale.y) < 2 * b2_linearSlop)
        return;
    b2Vec2 corners[4] = {frame.Map(offset() + Vector2(-h.x, -h.y)), frame.Map(offset() + Vector2(h.x, -h.y)),
                         frame.Map(offset() + Vector2(h.x, h.y)), frame.Map(offset() + Vector2(-h.x, h.y))};
    if (!WithinExtent(corners, 4)) return;
    b2PolygonShape box;
    box.Set(corners, 4);
    AddFixture(box);
}

}  // namespace Engine
