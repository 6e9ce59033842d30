#pragma once
// Draws into an RGBA buffer in memory, with no display at all: screenshots and pixel tests.
// Triangles are filled at pixel centres, colours and texture coordinates interpolated, textures
// sampled bilinearly (clamped at the edges), straight-alpha source-over blending. The target
// follows the size given to BeginFrame. WritePng saves the last frame.
#include <string>
#include "engine/render/backends/RenderBackend.h"

namespace Engine {

class SoftwareBackend : public RenderBackend {
public:
    explicit SoftwareBackend(Vector2Int size);

    bool BeginFrame(Vector2Int size) override;
    void Clear(Color32 color) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       const Rect* clip) override;
    void EndFrame() override { finished_ = true; }
    std::shared_ptr<Texture> ReadPixels() override;
    Vector2Int size() const override { return size_; }

    // The target as it is now (also mid-frame).
    const Texture& target() const { return *target_; }

private:
    void FillTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c, int x0, int y0,
                      int x1, int y1);
    Vector2Int size_;
    std::shared_ptr<Texture> target_;
    bool finished_ = false;
};

}  // namespace Engine
