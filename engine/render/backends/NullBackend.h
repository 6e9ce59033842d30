#pragma once
// A backend that draws nothing and records what it was asked to draw in the last frame, so
// tests can check what reached the device without pixels.
#include <vector>
#include "engine/render/backends/RenderBackend.h"

namespace Engine {

class NullBackend : public RenderBackend {
public:
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool clipped;
    };
    explicit NullBackend(Vector2Int size = {540, 960}) : size_(size) {}

    bool BeginFrame(Vector2Int size) override;
    void Clear(Color32 color) override { clearColor = color; }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       const Rect* clip) override;
    void EndFrame() override { ++framesEnded; }
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    Vector2Int size() const override { return size_; }

    std::vector<Call> calls;  // of the current (or last) frame
    Color32 clearColor;
    int framesEnded = 0;

private:
    Vector2Int size_;
};

}  // namespace Engine
