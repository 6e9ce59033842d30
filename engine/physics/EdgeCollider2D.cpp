/*
 * Keeps a polyline and, on each rebuild, turns every pair of neighbouring points into a separate
 * edge fixture in body space. Both setters end in ShapeChanged, so a change reaches the world at
 * once.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/core/logging/Log.h"

ENGINE_REGISTER_TYPE(Engine::EdgeCollider2D, "Engine.EdgeCollider2D")

namespace Engine {

bool EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (points.size() < 2) {
        Debug::LogWarning("EdgeCollider2D.SetPoints: an edge needs at least two points; kept the current " +
                          std::to_string(points_.size()));
        return false;
    }
    points_ = points;
    ShapeChanged();
    return true;
}

void EdgeCollider2D::edgeRadius(float value) {
    // The order of the arguments matters: a negative value and not-a-number both become 0.
    edgeRadius_ = std::max(0.0f, value);
    ShapeChanged();
}

void EdgeCollider2D::CreateShapes(const ShapeFrame& frame) {
    // Separate two-sided segments: Box2D's chains collide from one side only.
    float radius = std::max(b2_polygonRadius,
                            edgeRadius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y)));
    // Starting at 1 makes a list of no points or one point add nothing. The radius follows the
    // larger scale: 0.1 at scale (2, -3) gives 0.3.
    for (size_t i = 1; i < points_.size(); ++i) {
        b2Vec2 a = frame.Map(points_[i - 1] + offset());
        b2Vec2 b = frame.Map(points_[i] + offset());
        b2Vec2 ends[2] = {a, b};
        // Ends the whole walk: segments already added stay, and later ones are not tried.
        if (!WithinExtent(ends, 2, radius)) return;
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        edge.m_radius = radius;
        AddFixture(edge);
    }
}

}  // namespace Engine
