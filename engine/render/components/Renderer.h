#pragma once
// Base of the world-space renderers (sprites, lines; skeletal meshes may join): a sorting layer
// and order, world bounds, and a Submit that puts its triangles into the frame's queue. Enabled
// renderers on active objects are listed for the render pass; the list is kept by OnEnable and
// OnDisable, so the pass never walks the scene. Main thread.
#include <vector>
#include "engine/core/math/Rect.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class RenderQueue;

class Renderer : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int v) { sortingOrder_ = v; }
    int sortingLayerID() const { return sortingLayerID_; }
    void sortingLayerID(int v) { sortingLayerID_ = v; }
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    virtual void Submit(RenderQueue& queue) = 0;

    bool usesFrameHooks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // The enabled renderers on active objects, in enabling order.
    static const std::vector<Renderer*>& active();

    static void Reflect(TypeBuilder<Renderer>& t) {
        t.Field("sortingOrder", &Renderer::sortingOrder_).Field("sortingLayerID", &Renderer::sortingLayerID_);
    }

private:
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
};

}  // namespace Engine
