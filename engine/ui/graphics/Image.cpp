/*
 * Turns an image's sprite, rectangle and fill settings into a draw submission. Draw works out the
 * colour, LocalGeometry builds a quad or fan in local space, and SubmitGeometry transforms its
 * points and queues it. RawImage uses that last step too.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/core/math/Mathf.h"
#include "engine/ui/layout/RectTransform.h"

ENGINE_REGISTER_TYPE(Engine::Image, "Engine.Image")

namespace Engine {

void Image::fillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

Rect FitAspect(Rect rect, float aspect, Vector2 pivot) {
    // A zero side or aspect would break the divisions below, so the rectangle comes back
    // unchanged.
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // Too wide: the height stays and the width shrinks. For 200 by 100 and aspect 1, w is 100 and
    // a pivot.x of 0.5 moves x by 50.
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * pivot.x, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * pivot.y, rect.width, h};
}

FillGeometry Image::LocalGeometry() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Sprite* s = sprite_.get();
    Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    if (preserveAspect_ && s && s->rect().height > 0) r = FitAspect(r, s->rect().width / s->rect().height, rt->pivot());
    if (type_ == ImageType::Filled) return ComputeFill(r, uv, fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
    // An amount of 1 makes ComputeFill return the whole quad before it looks at the method or
    // origin.
    return ComputeFill(r, uv, FillMethod::Horizontal, 0, true, 1);
}

void SubmitGeometry(UIDrawContext& ctx, const RectTransform& rt, const Texture* texture, const FillGeometry& g,
                    Color color) {
    auto toScreen = [&rt](Vector2 p) {
        Vector3 w = rt.TransformPoint(Vector3(p.x, p.y, 0));
        return Vector2(w.x, w.y);
    };
    // Kind::None matches neither branch, so an empty fill submits nothing.
    if (g.kind == FillGeometry::Kind::Quad) {
        const Vector2 corners[4] = {toScreen(g.rect.min()), toScreen({g.rect.xMax(), g.rect.yMin()}),
                                    toScreen(g.rect.max()), toScreen({g.rect.xMin(), g.rect.yMax()})};
        ctx.queue.SubmitQuad(ctx.key, texture, corners, g.uv, color);
    } else if (g.kind == FillGeometry::Kind::Fan) {
        Vector2 rim[6];
        for (int i = 0; i < g.count; ++i) rim[i] = toScreen(g.rim[i]);
        ctx.queue.SubmitFan(ctx.key, texture, toScreen(g.center), g.centerUv,
                            std::span<const Vector2>(rim, size_t(g.count)),
                            std::span<const Vector2>(g.rimUv, size_t(g.count)), color);
    }
}

void Image::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color c = DrawColor(ctx);
    if (!rt || c.a <= 0) return;
    Sprite* s = sprite_.get();
    SubmitGeometry(ctx, *rt, s ? s->texture().get() : nullptr, LocalGeometry(), c);
}

}  // namespace Engine
