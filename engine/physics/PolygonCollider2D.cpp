/*
 * Turns an outline of points into Box2D polygons in body space. CreateShapes maps the points,
 * brings them into counter-clockwise order, and adds one polygon if the outline is convex and
 * small enough; otherwise it cuts the outline into triangles, one fixture each. The helpers all
 * rely on that order: a positive cross product means a left turn.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/core/logging/Log.h"

ENGINE_REGISTER_TYPE(Engine::PolygonCollider2D, "Engine.PolygonCollider2D")

namespace Engine {

namespace {
// Twice the signed area of the triangle o, a, b; positive when b lies left of the line from o to
// a.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0, so the area is 1.
    // Clockwise order gives -1.
    for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Counter-clockwise input: convex when every corner turns left.
bool IsConvex(const std::vector<b2Vec2>& p) {
    // A straight corner has a cross product of 0 and counts as not convex, which sends the outline
    // to ear clipping.
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Points on the border count as inside, so an ear touching another vertex is not cut.
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Triangles that Box2D can hold: not too thin to have a hull.
bool Usable(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, c) > 4 * b2_linearSlop * b2_linearSlop;
}
}  // namespace

bool PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (points.size() < 3) {
        Debug::LogWarning("PolygonCollider2D.SetPoints: a polygon needs at least three points");
        return false;
    }
    points_ = points;
    ShapeChanged();
    return true;
}

void PolygonCollider2D::CreateShapes(const ShapeFrame& frame) {
    std::vector<b2Vec2> p;
    p.reserve(points_.size());
    for (Vector2 v : points_) p.push_back(frame.Map(v + offset()));
    if (p.size() < 3 || !WithinExtent(p.data(), p.size())) return;
    float area = SignedArea(p);
    // Points on a line, or an outline shrunk to almost nothing by scale, give no shape.
    if (std::fabs(area) < b2_linearSlop * b2_linearSlop) return;
    // Measured after mapping, because a negative scale on one axis mirrors the outline and flips
    // its order.
    if (area < 0) std::reverse(p.begin(), p.end());

    if (p.size() <= b2_maxPolygonVertices && IsConvex(p)) {
        b2PolygonShape shape;
        shape.Set(p.data(), static_cast<int32>(p.size()));
        AddFixture(shape);
        return;
    }
    // Ear clipping: cut off a convex corner holding no other vertex until a triangle is left.
    int guard = static_cast<int>(p.size() * p.size());
    // Each pass removes one vertex or returns. Six points take four passes and give at most four
    // triangles; the last pass leaves two points, which ends the loop.
    while (p.size() >= 3 && guard-- > 0) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // A reflex or straight corner is no ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n && InTriangle(p[j], a, b, c))
                    empty = false;
            if (!empty) continue;
            if (Usable(a, b, c)) {
                b2Vec2 tri[3] = {a, b, c};
                b2PolygonShape shape;
                shape.Set(tri, 3);
                AddFixture(shape);
            }
            // The vertex goes even when its triangle was too thin to add, so clipping can proceed.
            // The flag then ends the inner loop, whose n no longer matches p.
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            Debug::LogWarning("PolygonCollider2D '" + name() +
                              "': the outline crosses itself; shape left partial");
            // Triangles added before this point stay as fixtures.
            return;
        }
    }
}

}  // namespace Engine
