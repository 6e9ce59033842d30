/*
 * Two value types for axis-aligned regions with different storage: Rect keeps its minimum corner
 * and size, while Bounds keeps its center and half size. Bounds grows by converting to corners,
 * taking the outermost ones and converting back through SetMinMax. Equality in both is exact, with
 * no tolerance.
 */
#pragma once
// Axis-aligned rectangles (UI, pixels) and boxes (world bounds).
#include <algorithm>
#include "engine/core/math/Vector.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open: the minimum edges are inside and the maximum edges outside, so a point on the
    // border of two adjoining rects belongs to one. A zero or negative size contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect& o) const = default;
};

struct Bounds {
    Vector3 center;
    Vector3 extents;
    constexpr Bounds() = default;
    // Takes the full size, not the extents.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Doesn't sort the corners; a `lo` above `hi` would store negative extents.
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // A box from -1 to 1 on x that takes in x = 3 spans -1 to 3: center 1, extent 2. A default
    // Bounds is a point at the origin, which stays included, so start from the first real box.
    void Encapsulate(const Bounds& o) {
        Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        SetMinMax({std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)},
                  {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)});
    }
    void Encapsulate(Vector3 p) { Encapsulate(Bounds(p, Vector3::zero())); }
    constexpr bool operator==(const Bounds& o) const = default;
};

}  // namespace Engine
