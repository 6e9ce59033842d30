#pragma once
// A UI image showing a texture as is: the texture is given as a sprite asset (its whole rect is
// the texture area), uvRect selects the part shown (0..1 of that area). Without a texture it is a
// plain rectangle of its colour. Main thread.
#include "engine/core/objects/Object.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
public:
    Sprite* texture() const { return texture_.get(); }
    void texture(Sprite* s) { texture_ = s; }
    Rect uvRect() const { return uvRect_; }
    void uvRect(Rect r) { uvRect_ = r; }

    void Draw(UIDrawContext& ctx) override;

    static void Reflect(TypeBuilder<RawImage>& t) {
        t.Base<Graphic>().Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uvRect_);
    }

private:
    Ref<Sprite> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine
