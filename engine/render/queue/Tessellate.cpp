/*
 * Turns a list of points into triangles in three passes: it cleans the points and measures their
 * length, lays one quad per segment and fills the gap at each turn, then either closes the loop's
 * last joint or adds the two end caps. Width and colour follow the distance walked, and a Builder
 * appends the vertices and indices to the caller's buffers. The cleaned points sit in a static
 * buffer, so calls must not overlap on two threads.
 */
#include "engine/render/queue/Tessellate.h"

#include <cmath>

namespace Engine::Tessellate {

namespace {
constexpr float Pi = 3.14159265358979f;

struct Builder {
    std::vector<Vertex>& v;
    std::vector<int>& idx;
    int base;
    int Add(Vector2 p, Color32 c) {
        v.push_back({p, c, {0, 0}});
        // Indices count from this polyline's first vertex: with 40 vertices already in the buffer,
        // the first Add returns 41 - 1 - 40 = 0.
        return static_cast<int>(v.size()) - 1 - base;
    }
    void Tri(int a, int b, int c) {
        idx.push_back(a);
        idx.push_back(b);
        idx.push_back(c);
    }
    // A fan around `center` from angle a0 sweeping `sweep` radians in `steps` pieces.
    void Arc(Vector2 center, float radius, float a0, float sweep, int steps, Color32 c) {
        int mid = Add(center, c);
        int prev = Add(center + Vector2(std::cos(a0), std::sin(a0)) * radius, c);
        for (int s = 1; s <= steps; ++s) {
            float a = a0 + sweep * static_cast<float>(s) / static_cast<float>(steps);
            int next = Add(center + Vector2(std::cos(a), std::sin(a)) * radius, c);
            Tri(mid, prev, next);
            prev = next;
        }
    }
};

// A quarter turn counterclockwise with y up: (1, 0) becomes (0, 1), the left side of the
// direction.
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

void Polyline(std::span<const Vector2> input, const LineStyle& style, std::vector<Vertex>& vertices,
              std::vector<int>& indices) {
    // Repeated points make no direction: drop them (kept in a reused buffer).
    static std::vector<Vector2> pts;
    pts.clear();
    for (Vector2 p : input)
        if (pts.empty() || (p - pts.back()).magnitude() > 1e-6f) pts.push_back(p);
    bool loop = style.loop && pts.size() > 2;
    if (loop && (pts.front() - pts.back()).magnitude() <= 1e-6f) pts.pop_back();
    if (pts.size() < 2) return;

    size_t n = pts.size();
    size_t segments = loop ? n : n - 1;
    float total = 0;
    // Distance, not point count, drives the blend: with segments of 1 and 3 the joint is at t =
    // 0.25, and a width from 2 to 4 is 2.5 there.
    for (size_t i = 0; i < segments; ++i) total += (pts[(i + 1) % n] - pts[i]).magnitude();
    auto at = [&](float t, float& halfWidth, Color32& color) {
        halfWidth = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
        color = Color32::From(Color::Lerp(style.startColor, style.endColor, t));
    };

    Builder b{vertices, indices, static_cast<int>(vertices.size())};
    float walked = 0;
    Vector2 prevDir;
    float firstHalf = 0;
    Color32 firstColor;
    for (size_t i = 0; i < segments; ++i) {
        Vector2 p0 = pts[i], p1 = pts[(i + 1) % n];
        float len = (p1 - p0).magnitude();
        Vector2 dir = (p1 - p0) / len;
        Vector2 nrm = Perp(dir);
        float h0, h1;
        Color32 c0, c1;
        at(total > 0 ? walked / total : 0, h0, c0);
        walked += len;
        at(total > 0 ? walked / total : 1, h1, c1);
        if (i == 0) {
            firstHalf = h0;
            firstColor = c0;
        }
        int a = b.Add(p0 + nrm * h0, c0), bb = b.Add(p0 - nrm * h0, c0);
        int c = b.Add(p1 - nrm * h1, c1), d = b.Add(p1 + nrm * h1, c1);
        b.Tri(a, bb, c);
        b.Tri(a, c, d);
        if (i > 0) {
            // Fill the wedge on the outer side of the turn at p0.
            float turn = Cross(prevDir, dir);
            // A left turn (positive cross) opens its gap on the right, so the fan uses the negated
            // normals. From (1, 0) to (0, 1) it runs from -Pi/2 to 0, and the wrapping below keeps
            // it on the short way round.
            float side = turn > 0 ? -1.0f : 1.0f;
            float from = std::atan2(side * Perp(prevDir).y, side * Perp(prevDir).x);
            float to = std::atan2(side * nrm.y, side * nrm.x);
            float sweep = to - from;
            while (sweep > Pi) sweep -= 2 * Pi;
            while (sweep < -Pi) sweep += 2 * Pi;
            int steps = style.cornerVertices > 0 ? style.cornerVertices + 1 : 1;
            b.Arc(p0, h0, from, sweep, steps, c0);
        }
        prevDir = dir;
    }
    if (loop) {
        // Close the joint at the first point.
        Vector2 dir = (pts[1] - pts[0]).normalized();
        float turn = Cross(prevDir, dir);
        float side = turn > 0 ? -1.0f : 1.0f;
        float from = std::atan2(side * Perp(prevDir).y, side * Perp(prevDir).x);
        float to = std::atan2(side * Perp(dir).y, side * Perp(dir).x);
        float sweep = to - from;
        while (sweep > Pi) sweep -= 2 * Pi;
        while (sweep < -Pi) sweep += 2 * Pi;
        b.Arc(pts[0], firstHalf, from, sweep, style.cornerVertices > 0 ? style.cornerVertices + 1 : 1, firstColor);
        return;
    }
    if (style.capVertices > 0) {
        int steps = style.capVertices + 1;
        Vector2 d0 = (pts[1] - pts[0]).normalized();
        // The cap starts at the left edge and sweeps half a turn counterclockwise, which passes
        // behind the first point; the end cap starts at the right edge and so passes in front of
        // the last.
        float a0 = std::atan2(Perp(d0).y, Perp(d0).x);
        b.Arc(pts[0], firstHalf, a0, Pi, steps, firstColor);
        float hEnd;
        Color32 cEnd;
        at(1, hEnd, cEnd);
        Vector2 d1 = (pts[n - 1] - pts[n - 2]).normalized();
        float a1 = std::atan2(-Perp(d1).y, -Perp(d1).x);
        b.Arc(pts[n - 1], hEnd, a1, Pi, steps, cEnd);
    }
}

}  // namespace Engine::Tessellate
