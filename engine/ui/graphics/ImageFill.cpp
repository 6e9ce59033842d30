/*
 * Computes which part of a rectangle, and of its UV area, a partial fill shows. Straight fills
 * crop both by the same fraction, so the picture is cut and not squeezed. Radial fills walk round
 * a square from the start angle and map each point into both areas, which keeps shape and texture
 * aligned.
 */
#include "engine/ui/graphics/ImageFill.h"

#include <cmath>
#include <numbers>
#include "engine/core/math/Mathf.h"

namespace Engine {

namespace {
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// Point on the boundary of the square [-1, 1]^2 in direction `angle`.
Vector2 SquarePoint(float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // Dividing by the larger component puts it at 1 or -1: at 45 degrees both are about 0.707,
    // giving the corner (1, 1).
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {dx / m, dy / m};
}

Vector2 MapSquare(Vector2 p, Rect r) { return {r.x + (p.x + 1) * 0.5f * r.width, r.y + (p.y + 1) * 0.5f * r.height}; }

FillGeometry Quad(Rect rect, Rect uv) {
    FillGeometry g;
    g.kind = FillGeometry::Kind::Quad;
    g.rect = rect;
    g.uv = uv;
    return g;
}
}  // namespace

FillGeometry ComputeFill(Rect rect, Rect uv, FillMethod method, int origin, bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return {};
    if (amount >= 1) return Quad(rect, uv);
    switch (method) {
        case FillMethod::Horizontal: {
            float w = rect.width * amount, uw = uv.width * amount;
            if (origin == 1) return Quad({rect.xMax() - w, rect.y, w, rect.height}, {uv.xMax() - uw, uv.y, uw, uv.height});
            return Quad({rect.x, rect.y, w, rect.height}, {uv.x, uv.y, uw, uv.height});
        }
        case FillMethod::Vertical: {
            float h = rect.height * amount, uh = uv.height * amount;
            if (origin == 1) return Quad({rect.x, rect.yMax() - h, rect.width, h}, {uv.x, uv.yMax() - uh, uv.width, uh});
            return Quad({rect.x, rect.y, rect.width, h}, {uv.x, uv.y, uv.width, uh});
        }
        case FillMethod::Radial360: {
            static constexpr float starts[4] = {-0.25f * TwoPi, 0, 0.25f * TwoPi, 0.5f * TwoPi};
            // An origin outside 0 to 3 falls back to the first entry, the bottom.
            float start = starts[origin >= 0 && origin < 4 ? origin : 0];
            float dir = clockwise ? -1.0f : 1.0f;
            float sweep = amount * TwoPi;
            FillGeometry g;
            g.kind = FillGeometry::Kind::Fan;
            g.center = rect.center();
            g.centerUv = uv.center();
            auto add = [&](Vector2 p) {
                g.rim[g.count] = MapSquare(p, rect);
                g.rimUv[g.count] = MapSquare(p, uv);
                ++g.count;
            };
            add(SquarePoint(start));
            // Corners in the order the sweep meets them: offsets from the start along `dir`.
            float first = 1e9f;
            for (int k = 0; k < 4; ++k) {
                // Clockwise from the bottom (-90 degrees), k = 0 gives -(45 + 90) = -135, wrapped
                // to 225; k = 2 gives the smallest offset, 45.
                float off = std::fmod(dir * (TwoPi / 8 + k * TwoPi / 4 - start), TwoPi);
                if (off < 0) off += TwoPi;
                first = std::min(first, off);
            }
            // An amount of 0.5 sweeps 180 degrees and adds the corners at 45 and 135. A sweep
            // below a full turn meets at most four corners, so with both end points the rim fits
            // its six slots.
            for (float off = first; off < sweep; off += TwoPi / 4) add(SquarePoint(start + dir * off));
            add(SquarePoint(start + dir * sweep));
            return g;
        }
    }
    return {};
}

}  // namespace Engine
