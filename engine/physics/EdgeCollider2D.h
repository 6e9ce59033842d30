#pragma once
// A polyline of two-sided segments through `points` (local space, shifted by `offset`). Fewer
// than two points give no shape; SetPoints refuses such a list and keeps the current one.
// Segments shorter than Box2D's resolution are skipped. `edgeRadius` thickens every segment
// into a capsule (a drawn stroke has a width; a bare segment lets a body pressed hard against it
// sink through); ray and line casts still meet the centre line, as Box2D casts
// ignore shape radii.
#include <vector>
#include "engine/physics/Collider2D.h"

namespace Engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    // Answers false (and keeps the current points) when given fewer than two points.
    bool SetPoints(const std::vector<Vector2>& points);
    float edgeRadius() const { return edgeRadius_; }
    void edgeRadius(float value);

    static void Reflect(TypeBuilder<EdgeCollider2D>& t) {
        t.Base<Collider2D>()
            .Field("points", &EdgeCollider2D::points_)
            .Field("edgeRadius", &EdgeCollider2D::edgeRadius_);
    }

protected:
    void CreateShapes(const ShapeFrame& frame) override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

}  // namespace Engine
