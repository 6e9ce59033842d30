/*
 * Collects the triangles of a frame and draws them in sorted order with few backend calls. Begin
 * empties the queue, the Submit helpers build vertices and indices that end in SubmitTriangles,
 * and Flush sorts the items, maps world positions to target pixels and merges neighbours into
 * batches. Vertices and indices of all items share two arrays, and each item holds its ranges in
 * them. The scratch buffers serve both the shape helpers and the batches in Flush, so their
 * contents last only for one call.
 */
#include "engine/render/queue/RenderQueue.h"

#include <algorithm>
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Application.h"
#include "engine/render/assets/Font.h"
#include "engine/render/components/Camera.h"
#include "engine/render/queue/Tessellate.h"

namespace Engine {

RenderQueue& RenderQueue::current() {
    static RenderQueue queue;
    return queue;
}

// Must run before the frame's submissions, as Flush leaves the items in place. With active false
// the Submit methods add nothing. Clearing keepAlive_ lets go of the previous frame's text
// textures, while clearing the vectors keeps their capacity.
void RenderQueue::Begin(bool active) {
    active_ = active;
    items_.clear();
    vertices_.clear();
    indices_.clear();
    keepAlive_.clear();
}

void RenderQueue::SubmitTriangles(const DrawKey& key, const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
    if (!active_ || vertices.empty() || indices.empty()) return;
    // The offsets are taken before anything is appended. With 8 vertices and 12 indices already
    // stored, a quad gets firstVertex 8, vertexCount 4, firstIndex 12 and indexCount 6.
    Item item{key, texture, static_cast<uint32_t>(items_.size()), static_cast<uint32_t>(vertices_.size()),
              static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices_.size()),
              static_cast<uint32_t>(indices.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Indices are stored relative to the item's own vertices; Flush shifts them once it knows the
    // item's place in a batch.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            // A bad index would read past the item's vertices: drop the item rather than draw garbage.
            vertices_.resize(item.firstVertex);
            // Indices accepted before the bad one go too, so both arrays are back at their earlier
            // lengths and the next item's offsets stay right.
            indices_.resize(item.firstIndex);
            return;
        } else {
            indices_.push_back(i);
        }
    // Added last, so Flush never sees a rejected item.
    items_.push_back(item);
}

void RenderQueue::SubmitQuad(const DrawKey& key, const Texture* texture, Rect rect, Rect uv, Color color) {
    const Vector2 corners[4] = {rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
    SubmitQuad(key, texture, corners, uv, color);
}

void RenderQueue::SubmitQuad(const DrawKey& key, const Texture* texture, const Vector2 (&corners)[4], Rect uv,
                             Color color) {
    Color32 c = Color32::From(color);
    const Vertex v[4] = {{corners[0], c, uv.min()},
                         {corners[1], c, {uv.xMax(), uv.yMin()}},
                         {corners[2], c, uv.max()},
                         {corners[3], c, {uv.xMin(), uv.yMax()}}};
    // Two triangles sharing the diagonal from bottom-left to top-right.
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    SubmitTriangles(key, texture, v, idx);
}

void RenderQueue::SubmitConvexPolygon(const DrawKey& key, std::span<const Vector2> points, Color color) {
    if (!active_ || points.size() < 3) return;
    Color32 c = Color32::From(color);
    scratchVertices_.clear();
    scratchIndices_.clear();
    for (Vector2 p : points) scratchVertices_.push_back({p, c, {0, 0}});
    // Fans out from the first point, giving two triangles fewer than points: five points make
    // (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        scratchIndices_.push_back(0);
        scratchIndices_.push_back(i);
        scratchIndices_.push_back(i + 1);
    }
    SubmitTriangles(key, nullptr, scratchVertices_, scratchIndices_);
}

// The rim is open: its last point is not joined to its first, so a full circle has to repeat the
// starting point at the end. Rim points beyond the end of rimUv get a default Vector2 as texture
// coordinate.
void RenderQueue::SubmitFan(const DrawKey& key, const Texture* texture, Vector2 center, Vector2 centerUv,
                            std::span<const Vector2> rim, std::span<const Vector2> rimUv, Color color) {
    if (!active_ || rim.size() < 2) return;
    Color32 c = Color32::From(color);
    scratchVertices_.clear();
    scratchIndices_.clear();
    scratchVertices_.push_back({center, c, centerUv});
    for (size_t i = 0; i < rim.size(); ++i)
        scratchVertices_.push_back({rim[i], c, i < rimUv.size() ? rimUv[i] : Vector2()});
    // Vertex 0 is the centre and rim point n is vertex n + 1, so four rim points make (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i < static_cast<int>(rim.size()); ++i) {
        scratchIndices_.push_back(0);
        scratchIndices_.push_back(i);
        scratchIndices_.push_back(i + 1);
    }
    SubmitTriangles(key, texture, scratchVertices_, scratchIndices_);
}

void RenderQueue::SubmitPolyline(const DrawKey& key, std::span<const Vector2> points, const LineStyle& style) {
    if (!active_) return;
    scratchVertices_.clear();
    scratchIndices_.clear();
    // If this yields no triangles, SubmitTriangles ignores the empty buffers.
    Tessellate::Polyline(points, style, scratchVertices_, scratchIndices_);
    SubmitTriangles(key, nullptr, scratchVertices_, scratchIndices_);
}

void RenderQueue::SubmitText(const DrawKey& key, Font* font, std::string_view text, int pixelSize, Vector2 bottomLeft,
                             Color color) {
    if (!active_ || !font || text.empty()) return;
    const TextLine& line = font->RenderLine(text, pixelSize);
    if (!line.texture) return;
    keepAlive_.push_back(line.texture);
    // The line's pixel size is used directly in the units of the key's space, so under a world key
    // one text pixel spans one world unit.
    Rect r(bottomLeft.x, bottomLeft.y, static_cast<float>(line.size.x), static_cast<float>(line.size.y));
    SubmitQuad(key, line.texture.get(), r, Rect(0, 0, 1, 1), color);
}

void RenderQueue::Flush(RenderBackend& backend, const Camera* camera) {
    // Sorting indices leaves items_ in submission order, so an index is also the tie-breaker
    // below.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Submission order breaks ties; std::sort rather than stable_sort, which allocates each call.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const DrawKey& ka = items_[a].key;
        const DrawKey& kb = items_[b].key;
        // World is declared before Screen in DrawSpace, which is what puts world items underneath.
        if (ka.space != kb.space) return ka.space < kb.space;
        if (ka.sortingLayer != kb.sortingLayer) return ka.sortingLayer < kb.sortingLayer;
        if (ka.sortingOrder != kb.sortingOrder) return ka.sortingOrder < kb.sortingOrder;
        return a < b;
    });

    // World units to pixels of the camera's view (its rotation is not applied). The view is in
    // screen pixels; a target of another size (a screenshot) scales it.
    Vector2 size{static_cast<float>(backend.size().x), static_cast<float>(backend.size().y)};
    // Without a camera these defaults go unused, since world items are then skipped.
    Vector2 camPos, scale{1, 1}, viewCenter = size * 0.5f;
    Rect viewClip{};  // none while the view fills the target
    if (camera) {
        Vector3 p = camera->transform()->position();
        camPos = {p.x, p.y};
        Rect view = camera->pixelRect();
        // Ratio of target to screen pixels: a 500 pixel wide target for a 1000 pixel wide screen
        // gives 0.5. An unknown screen size leaves the view unscaled.
        float sx = Screen::width() > 0 ? size.x / static_cast<float>(Screen::width()) : 1;
        float sy = Screen::height() > 0 ? size.y / static_cast<float>(Screen::height()) : 1;
        Rect target(view.x * sx, view.y * sy, view.width * sx, view.height * sy);
        // Clipping is needed only when insets leave part of the target outside the view; otherwise
        // the empty clip lets world items batch with unclipped screen items.
        if (target.width < size.x || target.height < size.y) viewClip = target;
        viewCenter = target.center();
        float height = 2 * camera->orthographicSize();
        float width = height * camera->aspect();
        // Pixels per world unit on each axis: a target view 500 pixels high with orthographicSize
        // 5 gives 500 / 10 = 50. A view without extent gives 0, which collapses world items onto
        // its centre.
        scale = {width > 0 ? target.width / width : 0, height > 0 ? target.height / height : 0};
    }

    // The shape helpers' buffers can be reused here because SubmitTriangles has copied their
    // contents into vertices_ and indices_.
    scratchVertices_.clear();
    scratchIndices_.clear();
    const Texture* batchTexture = nullptr;
    Rect batchClip{};
    // Does nothing for an empty batch, so the first item can trigger it harmlessly. A clip without
    // area is passed on as null, meaning no clip.
    auto flushBatch = [&] {
        if (!scratchIndices_.empty())
            backend.DrawTriangles(batchTexture, scratchVertices_, scratchIndices_,
                                  batchClip.width > 0 && batchClip.height > 0 ? &batchClip : nullptr);
        scratchVertices_.clear();
        scratchIndices_.clear();
    };
    for (uint32_t i : order_) {
        const Item& it = items_[i];
        bool world = it.key.space == DrawSpace::World;
        if (world && !camera) continue;
        const Rect& clip = world ? viewClip : it.key.clip;
        // Only neighbours in draw order are merged, as pulling equal textures together would
        // change what covers what. Textures A, A, B, A with equal clips take three draw calls.
        if (it.texture != batchTexture || !(clip == batchClip)) {
            flushBatch();
            batchTexture = it.texture;
            batchClip = clip;
        }
        // Taken before the item's vertices are appended. For a second quad in the batch base is 4,
        // so 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
        int base = static_cast<int>(scratchVertices_.size());
        for (uint32_t v = 0; v < it.vertexCount; ++v) {
            // Works on a copy, so the stored vertices keep their submitted units.
            Vertex vx = vertices_[it.firstVertex + v];
            if (world)
                vx.position = {(vx.position.x - camPos.x) * scale.x + viewCenter.x,
                               (vx.position.y - camPos.y) * scale.y + viewCenter.y};
            scratchVertices_.push_back(vx);
        }
        for (uint32_t k = 0; k < it.indexCount; ++k) scratchIndices_.push_back(indices_[it.firstIndex + k] + base);
    }
    // The last batch has no later change of texture or clip to send it.
    flushBatch();
}

}  // namespace Engine
