#pragma once
// Base of everything a canvas draws (Image, RawImage, Text): a colour, whether pointers can hit
// it (raycastTarget), and the drawing it submits. The rectangle is the object's RectTransform;
// a graphic on an object without one draws nothing and is never hit. Main thread.
#include "engine/core/math/Color.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/queue/RenderQueue.h"

namespace Engine {

class RectTransform;
class Canvas;

// Where and how a graphic draws this frame: the queue, the canvas's key and the alpha inherited
// from the canvas groups above it.
struct UIDrawContext {
    RenderQueue& queue;
    DrawKey key;
    float groupAlpha = 1;
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    // Submits this graphic's triangles; nothing when there is nothing visible.
    virtual void Draw(UIDrawContext& ctx) = 0;

    bool usesFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    // Colour with the group alpha applied.
    Color DrawColor(const UIDrawContext& ctx) const { return {color_.r, color_.g, color_.b, color_.a * ctx.groupAlpha}; }

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace Engine
