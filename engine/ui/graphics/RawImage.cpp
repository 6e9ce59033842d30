/*
 * Draws a chosen part of a texture as one quad through Image's SubmitGeometry.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"

ENGINE_REGISTER_TYPE(Engine::RawImage, "Engine.RawImage")

namespace Engine {

void RawImage::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color c = DrawColor(ctx);
    if (!rt || c.a <= 0) return;
    Sprite* s = texture_.get();
    Rect area = s ? s->uvRect() : Rect(0, 0, 1, 1);
    // uvRect_ is relative to the sprite's area: with area.x 0.5 and area.width 0.25, a uvRect_.x
    // of 0.5 gives 0.5 + 0.5 * 0.25 = 0.625.
    Rect uv{area.x + uvRect_.x * area.width, area.y + uvRect_.y * area.height, uvRect_.width * area.width,
            uvRect_.height * area.height};
    FillGeometry g;
    g.kind = FillGeometry::Kind::Quad;
    g.rect = rt->rect();
    g.uv = uv;
    SubmitGeometry(ctx, *rt, s ? s->texture().get() : nullptr, g, c);
}

}  // namespace Engine
