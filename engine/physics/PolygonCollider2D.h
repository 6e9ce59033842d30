#pragma once
// A simple polygon through `points` (local space, shifted by `offset`), in either winding. A
// convex polygon of up to 8 vertices is one Box2D polygon; any other simple polygon is cut into
// triangles. Fewer than three points, or no area, give no shape.
#include <vector>
#include "engine/physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Answers false (and keeps the current points) when given fewer than three points.
    bool SetPoints(const std::vector<Vector2>& points);

    static void Reflect(TypeBuilder<PolygonCollider2D>& t) {
        t.Base<Collider2D>().Field("points", &PolygonCollider2D::points_);
    }

protected:
    void CreateShapes(const ShapeFrame& frame) override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace Engine
