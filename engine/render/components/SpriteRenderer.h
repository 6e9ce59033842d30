#pragma once
// Draws a sprite at its transform: the sprite's rect in world units (pixels / pixelsPerUnit)
// placed by its pivot, then scaled, rotated and moved by the transform. The colour tints it;
// flipX / flipY mirror the picture about the pivot. {"type": "Engine.SpriteRenderer",
// "sprite": {"asset": "sprites/bee"}, "color": "#FFFFFF", "flipX": false, "sortingOrder": 0}.
#include "engine/core/math/Color.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/components/Renderer.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void sprite(Sprite* s) { sprite_ = s; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void flipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void flipY(bool v) { flipY_ = v; }

    // World box of the transformed sprite; a zero box at the position without a sprite.
    Bounds bounds() const override;
    void Submit(RenderQueue& queue) override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t) {
        t.Base<Renderer>()
            .Field("sprite", &SpriteRenderer::sprite_)
            .Field("color", &SpriteRenderer::color_)
            .Field("flipX", &SpriteRenderer::flipX_)
            .Field("flipY", &SpriteRenderer::flipY_);
    }

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Engine
