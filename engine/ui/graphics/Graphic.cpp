/*
 * Resolves a graphic's rectangle and canvas afresh on each call; the canvas climb passes over
 * disabled canvases, so a graphic can belong to one further up.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

ENGINE_REGISTER_TYPE(Engine::Graphic, "Engine.Graphic")

namespace Engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const {
    for (SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace Engine
