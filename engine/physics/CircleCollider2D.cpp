/*
 * Builds one circle from radius and offset on each rebuild by the base class.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_TYPE(Engine::CircleCollider2D, "Engine.CircleCollider2D")

namespace Engine {

void CircleCollider2D::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CircleCollider2D::CreateShapes(const ShapeFrame& frame) {
    float r = radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // Written as a negation so that a not-a-number radius, which fails every comparison, gives no
    // shape either.
    if (!(r > b2_linearSlop)) return;
    b2CircleShape circle;
    circle.m_p = frame.Map(offset());
    circle.m_radius = r;
    if (!WithinExtent(&circle.m_p, 1, r)) return;
    AddFixture(circle);
}

}  // namespace Engine
