#pragma once
// What is drawn this frame. Every layer that draws submits items here during Phase::Render; the
// renderer then sorts them and hands them to the backend.
//
// How another layer submits (UI, animation, debug overlays):
//   Engine::Runtime::AddSystem(Engine::Phase::Render, Engine::RenderOrder::Screen, [] {
//       Engine::RenderQueue& q = Engine::RenderQueue::current();
//       if (!q.active()) return;                 // no backend: headless runs skip drawing
//       Engine::DrawKey key = Engine::DrawKey::Screen(canvasSortingOrder);
//       q.SubmitQuad(key, texture.get(), pixelRect, Rect(0, 0, 1, 1), Color::white());
//       q.SubmitText(key, font, "Level 3", 32, Vector2(x, y), Color::white());
//   });
// World items (sprites, lines, skeletal meshes) are in world units and go through the main
// camera; screen items (UI) are in pixels from the bottom-left of the screen. Order of drawing:
// every world item (by sorting layer, then sorting order, then submission order), then every
// screen item on top (by sorting order, then submission order: submit a canvas depth-first to get
// canvas order). A texture passed in must stay alive until the end of the frame (keep the
// shared_ptr, as Sprite and Font do).
// The queue keeps its buffers between frames, so a steady frame does not allocate. Main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/render/backends/RenderBackend.h"

namespace Engine {

class Font;
class Camera;

// Phase::Render orders: the queue is cleared at Begin, world renderers submit at World, UI at
// Screen, and Flush sorts and draws. Submit between Begin and Flush.
namespace RenderOrder {
inline constexpr int Begin = 0;
inline constexpr int World = 100;
inline constexpr int Screen = 200;
inline constexpr int Flush = 1000;
}  // namespace RenderOrder

enum class DrawSpace : uint8_t { World, Screen };

struct DrawKey {
    DrawSpace space = DrawSpace::World;
    int sortingLayer = 0;  // world only
    int sortingOrder = 0;
    // Pixels outside are not drawn (UI masks); a zero-size rectangle means no clip.
    Rect clip{};
    static DrawKey World(int sortingOrder, int sortingLayer = 0) {
        return {DrawSpace::World, sortingLayer, sortingOrder, {}};
    }
    static DrawKey Screen(int sortingOrder, Rect clip = {}) { return {DrawSpace::Screen, 0, sortingOrder, clip}; }
};

// Line joins and caps of SubmitPolyline.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int cornerVertices = 0;  // 0: bevelled joins; more: round joins with that many extra points
    int capVertices = 0;     // 0: flat ends; more: round caps
    bool loop = false;
};

class RenderQueue {
public:
    static RenderQueue& current();

    // True while a backend is installed and the frame is being drawn.
    bool active() const { return active_; }

    // Triangles in the key's space; indices refer to `vertices`. Null texture: solid colour.
    void SubmitTriangles(const DrawKey& key, const Texture* texture, std::span<const Vertex> vertices,
                         std::span<const int> indices);
    // An axis-aligned rectangle with texture coordinates `uv` (0..1, bottom-left origin).
    void SubmitQuad(const DrawKey& key, const Texture* texture, Rect rect, Rect uv, Color color);
    // Four corners in order bottom-left, bottom-right, top-right, top-left (rotated quads).
    void SubmitQuad(const DrawKey& key, const Texture* texture, const Vector2 (&corners)[4], Rect uv, Color color);
    // A convex polygon (or a star-shaped one seen from its first point), solid colour.
    void SubmitConvexPolygon(const DrawKey& key, std::span<const Vector2> points, Color color);
    // A pie-shaped fill from `center`: radial fills of UI images and round shapes.
    void SubmitFan(const DrawKey& key, const Texture* texture, Vector2 center, Vector2 centerUv,
                   std::span<const Vector2> rim, std::span<const Vector2> rimUv, Color color);
    void SubmitPolyline(const DrawKey& key, std::span<const Vector2> points, const LineStyle& style);
    // One line of text with its baseline-independent bottom-left corner at `bottomLeft`
    // (pixels for screen items), `pixelSize` the font size. Draws nothing when the font is
    // missing (it reported that once).
    void SubmitText(const DrawKey& key, Font* font, std::string_view text, int pixelSize, Vector2 bottomLeft,
                    Color color);

    // Renderer side.
    void Begin(bool active);
    // Sorts and draws everything; world items through the camera (skipped when it is null).
    void Flush(RenderBackend& backend, const Camera* camera);
    size_t itemCount() const { return items_.size(); }

private:
    struct Item {
        DrawKey key;
        const Texture* texture;
        uint32_t sequence;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
    };
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
    // Text lines drawn this frame, kept until the flush even if their font's cache lets go.
    std::vector<std::shared_ptr<Texture>> keepAlive_;
    bool active_ = false;
};

}  // namespace Engine
