// Hit testing for the event system: the topmost raycast target under a screen point.
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"

namespace Engine {

namespace {
// Reverse drawing order: later siblings, then children before their parent.
Graphic* HitTest(const SceneObject& o, const GroupState& inherited, Vector2 p) {
    // An inactive object ends the search here for its whole subtree, so active children below it
    // are not tested either.
    if (!o.activeSelf()) return nullptr;
    GroupState s = GroupState::Inherit(inherited, o);
    if (!s.blocksRaycasts) return nullptr;
    auto& children = o.children();
    // Children are tested before this object's own rectangle and without clipping to it, so a
    // child lying outside its parent can still be hit. The loop decrements inside its test because
    // an unsigned index cannot go below zero; an empty list runs no pass.
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* g = HitTest(*children[i], s, p)) return g;
    auto& components = o.components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (!g || !g->enabled() || !g->raycastTarget()) continue;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(p)) return g;
    }
    return nullptr;
}
}  // namespace

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    // The buffer keeps its capacity between calls, and RootsInOrder clears it before filling it.
    static std::vector<Canvas*> roots;
    Canvas::RootsInOrder(roots);
    // The list comes lowest order first, so walking it backwards meets the topmost canvas first.
    for (size_t i = roots.size(); i-- > 0;) {
        Canvas* c = roots[i];
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        if (Graphic* g = HitTest(*c->sceneObject(), GroupState{}, screenPoint)) return g;
    }
    return nullptr;
}

}  // namespace Engine
