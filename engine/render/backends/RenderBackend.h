#pragma once
// The drawing device behind the render queue. Everything reaches a backend as indexed triangles
// in pixels from the bottom-left of the target (the convention of Input and Screen), each vertex
// with a colour and texture coordinates (0..1, v = 0 at the texture's bottom row). Quads,
// polygons, polylines and text are tessellated above the backend (RenderQueue, Geometry), so a
// backend only fills triangles:
//   BeginFrame(size) -> Clear(colour) -> DrawTriangles(...)* -> EndFrame()   [-> ReadPixels()]
// Texture null means solid vertex colour; otherwise texel * vertex colour, straight alpha,
// source-over blending. `clip`, when given, is a pixel rectangle outside which nothing is drawn.
// Implementations: SdlWindowBackend (the game window), SoftwareBackend (an RGBA buffer, PNG
// screenshots, no display), NullBackend (tests; records what it was asked to draw).
// Main thread.
#include <cstdint>
#include <memory>
#include <span>
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/render/assets/Texture.h"

namespace Engine {

struct Vertex {
    Vector2 position;  // pixels from the bottom-left
    Color32 color;
    Vector2 uv;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Starts a frame on a target of the given size (the window's or the screenshot's). Answers
    // false when nothing can be drawn this frame (minimised window): the frame is skipped.
    virtual bool BeginFrame(Vector2Int size) = 0;
    virtual void Clear(Color32 color) = 0;
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                               const Rect* clip = nullptr) = 0;
    // Presents (window) or finishes (buffer) the frame.
    virtual void EndFrame() = 0;
    // A copy of the last finished frame (rows bottom first); null when the backend keeps no
    // pixels (null backend) or nothing was drawn yet.
    virtual std::shared_ptr<Texture> ReadPixels() = 0;
    // The size of the drawable target now, in pixels.
    virtual Vector2Int size() const = 0;
};

}  // namespace Engine
