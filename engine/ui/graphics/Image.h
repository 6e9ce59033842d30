#pragma once
// A UI image: a sprite (or, without one, a plain rectangle of its colour) stretched over its
// rectangle and tinted by its colour. A Filled image shows only fillAmount of itself, cut by
// fillMethod from fillOrigin (see ImageFill.h); fillAmount is clamped to [0, 1] and matters only
// for filled images. preserveAspect fits the sprite's aspect inside the rectangle, placed by the
// pivot. A missing sprite asset arrives as the render layer's visible placeholder. Main thread.
#include "engine/core/objects/Object.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/ImageFill.h"

namespace Engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void sprite(Sprite* s) { sprite_ = s; }
    ImageType type() const { return type_; }
    void type(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool v) { fillClockwise_ = v; }
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool v) { preserveAspect_ = v; }

    // The drawn part in the rectangle's local space.
    FillGeometry LocalGeometry() const;
    void Draw(UIDrawContext& ctx) override;

    void Awake() override { fillAmount(fillAmount_); }

    static void Reflect(TypeBuilder<Image>& t) {
        t.Base<Graphic>()
            .Field("sprite", &Image::sprite_)
            .Field("imageType", &Image::type_)
            .Field("fillMethod", &Image::fillMethod_)
            .Field("fillOrigin", &Image::fillOrigin_)
            .Field("fillClockwise", &Image::fillClockwise_)
            .Field("fillAmount", &Image::fillAmount_)
            .Field("preserveAspect", &Image::preserveAspect_);
    }

private:
    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

// Submits local-space geometry transformed by `rt` to screen pixels.
void SubmitGeometry(UIDrawContext& ctx, const RectTransform& rt, const Texture* texture, const FillGeometry& g,
                    Color color);
// `rect` shrunk to `aspect` (width / height), placed by `pivot`.
Rect FitAspect(Rect rect, float aspect, Vector2 pivot);

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::ImageType, {Engine::ImageType::Simple, "Simple"}, {Engine::ImageType::Filled, "Filled"})
