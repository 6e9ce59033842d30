/*
 * Stores the points of a line and submits them as a polyline in world space. WorldPoint resolves
 * local points for both bounds and Submit, so the box and the drawn line follow the same
 * positions. Depth counts in the bounds but is dropped when drawing, where the sorting key decides
 * the order.
 */
#include "engine/render/components/LineRenderer.h"

#include <algorithm>
#include <string>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Transform.h"
#include "engine/render/queue/RenderQueue.h"

namespace Engine {

namespace {
// Only reports; each caller picks its own fallback when this answers false.
bool CheckIndex(const LineRenderer& line, int index, const char* what) {
    if (index >= 0 && index < line.positionCount()) return true;
    Debug::LogError(std::string("LineRenderer.") + what + ": index " + std::to_string(index) + " out of bounds (" +
                    std::to_string(line.positionCount()) + " points) on '" + line.name() + "'");
    return false;
}
}  // namespace

// Negative counts become 0 before the cast, since -1 as size_t would ask for an enormous vector.
void LineRenderer::positionCount(int n) { positions_.resize(static_cast<size_t>(std::max(n, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (CheckIndex(*this, index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(*this, index, "GetPosition") ? positions_[static_cast<size_t>(index)] : Vector3::zero();
}

// Replaces every point, so positionCount becomes the size of the span.
void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

int LineRenderer::GetPositions(std::span<Vector3> out) const {
    // The shorter side limits the copy: room for 3 with 5 points stored copies the first 3 and
    // answers 3.
    size_t n = std::min(out.size(), positions_.size());
    std::copy_n(positions_.begin(), n, out.begin());
    return static_cast<int>(n);
}

// Does not check the index: callers must stay within [0, positionCount).
Vector3 LineRenderer::WorldPoint(int index) const {
    Vector3 p = positions_[static_cast<size_t>(index)];
    return useWorldSpace_ ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), Vector3::zero());
    // Starting from the first point, not from zero, keeps the world origin out of the box.
    Vector3 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        Vector3 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The line's width reaches past its points.
    float half = 0.5f * std::max(startWidth_, endWidth_) * widthMultiplier_;
    // Half the wider end is added on each side in x and y: widths 0.2 and 0.4 with multiplier 2
    // give 0.5 * 0.4 * 2 = 0.4. Depth is left alone because the width lies in the xy plane.
    lo = lo - Vector3(half, half, 0);
    hi = hi + Vector3(half, half, 0);
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void LineRenderer::Submit(RenderQueue& queue) {
    if (positions_.size() < 2) return;
    scratch_.clear();
    for (int i = 0; i < positionCount(); ++i) {
        Vector3 p = WorldPoint(i);
        scratch_.push_back({p.x, p.y});
    }
    LineStyle style;
    // LineStyle has no multiplier of its own, so the widths go in already multiplied.
    style.startWidth = startWidth_ * widthMultiplier_;
    style.endWidth = endWidth_ * widthMultiplier_;
    style.startColor = startColor_;
    style.endColor = endColor_;
    style.cornerVertices = numCornerVertices_;
    style.capVertices = numCapVertices_;
    style.loop = loop_;
    queue.SubmitPolyline(DrawKey::World(sortingOrder(), sortingLayerID()), scratch_, style);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::LineRenderer, "Engine.LineRenderer")
