/*
 * Turns a sprite into one textured quad in the render queue and computes a world box for it. Both
 * paths start from LocalCorners, which derives the corners from the sprite's rect, pixels per unit
 * and pivot, and then pass them through the transform. The corner order must stay the one
 * SubmitQuad expects, because texture coordinates are assigned by position in the array.
 */
#include "engine/render/components/SpriteRenderer.h"

#include <algorithm>
#include "engine/core/objects/Transform.h"
#include "engine/render/queue/RenderQueue.h"

namespace Engine {

namespace {
// Corners of the sprite's rect in local units around the pivot: bl, br, tr, tl.
void LocalCorners(const Sprite& s, Vector3 (&out)[4]) {
    Rect r = s.rect();
    // A zero or negative value falls back to 100, which keeps the divisions defined.
    float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100;
    float w = r.width / ppu, h = r.height / ppu;
    // The pivot is a fraction of the size: a 200 x 100 rect at 100 pixels per unit is 2 x 1 units,
    // and pivot (0.5, 0) puts its bottom-left at (-1, 0).
    float x0 = -s.pivot().x * w, y0 = -s.pivot().y * h;
    out[0] = {x0, y0, 0};
    out[1] = {x0 + w, y0, 0};
    out[2] = {x0 + w, y0 + h, 0};
    out[3] = {x0, y0 + h, 0};
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
    Transform* t = transform();
    Sprite* s = sprite_.get();
    if (!s) return Bounds(t->position(), Vector3::zero());
    Vector3 c[4];
    LocalCorners(*s, c);
    // Each corner has to be tested, as after a rotation any of them can be the lowest or highest
    // on an axis.
    Vector3 lo = t->TransformPoint(c[0]), hi = lo;
    for (auto& p : c) {
        Vector3 w = t->TransformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    Sprite* s = sprite_.get();
    if (!s || color_.a <= 0) return;
    Vector3 c[4];
    LocalCorners(*s, c);
    // Flipping mirrors the corners about the pivot; each keeps its texture coordinate.
    for (auto& p : c) {
        // Done in local space before TransformPoint, so the mirror axis turns with the object.
        if (flipX_) p.x = -p.x;
        if (flipY_) p.y = -p.y;
    }
    Transform* t = transform();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 w = t->TransformPoint(c[i]);
        corners[i] = {w.x, w.y};
    }
    queue.SubmitQuad(DrawKey::World(sortingOrder(), sortingLayerID()), s->texture().get(), corners, s->uvRect(), color_);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::SpriteRenderer, "Engine.SpriteRenderer")
