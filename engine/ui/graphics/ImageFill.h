#pragma once
// The visible part of a filled image, in the image's local rectangle: a cropped quad for
// horizontal and vertical fills, a fan from the centre for radial fills (exact: the rim follows
// the rectangle's edges, with a point at each corner the sweep passes). Fixed-size, no
// allocation. Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
// 1 right, 2 top, 3 left.
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct FillGeometry {
    enum class Kind { None, Quad, Fan } kind = Kind::None;
    // Quad: rect and uv. Fan: center/centerUv and `count` rim points in sweep order.
    Rect rect, uv;
    Vector2 center, centerUv;
    int count = 0;
    Vector2 rim[6], rimUv[6];
};

// `amount` is clamped to [0, 1]; 0 shows nothing, 1 the whole rectangle (as a quad).
FillGeometry ComputeFill(Rect rect, Rect uv, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::FillMethod, {Engine::FillMethod::Horizontal, "Horizontal"},
                  {Engine::FillMethod::Vertical, "Vertical"}, {Engine::FillMethod::Radial360, "Radial360"})
