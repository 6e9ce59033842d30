#pragma once
// Turns lines into triangles for the render queue: a polyline with a width and colour running
// from start to end, bevelled or round joins, flat or round caps. Appends to the given buffers
// (indices relative to the first appended vertex plus `base`) and never shrinks them, so a
// steady frame reuses their capacity.
#include <span>
#include <vector>
#include "engine/render/backends/RenderBackend.h"
#include "engine/render/queue/RenderQueue.h"

namespace Engine::Tessellate {

void Polyline(std::span<const Vector2> points, const LineStyle& style, std::vector<Vertex>& vertices,
              std::vector<int>& indices);

}  // namespace Engine::Tessellate
