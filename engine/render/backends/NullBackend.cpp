/*
 * Records draw calls in `calls`, starting the list anew at BeginFrame.
 */
#include "engine/render/backends/NullBackend.h"

namespace Engine {

bool NullBackend::BeginFrame(Vector2Int size) {
    size_ = size;
    calls.clear();
    return true;
}

void NullBackend::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                                const Rect* clip) {
    // Vertices and indices are copied, since the spans do not own their data.
    calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip != nullptr});
}

}  // namespace Engine
