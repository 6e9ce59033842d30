// Draws the canvases: at RenderOrder::Screen every visible graphic of every root canvas is
// submitted in canvas order (ascending sortingOrder), depth first in sibling order, so the last
// sibling draws on top. Canvas-group alphas multiply down the tree.
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/render/queue/RenderQueue.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/CanvasGroup.h"

namespace Engine {

namespace {
void DrawTree(const SceneObject& o, const GroupState& inherited, UIDrawContext& ctx) {
    if (!o.activeSelf()) return;
    GroupState s = GroupState::Inherit(inherited, o);
    if (s.alpha <= 0) return;
    ctx.groupAlpha = s.alpha;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(ctx);
    for (auto& child : o.children()) DrawTree(*child, s, ctx);
}

void DrawCanvases() {
    RenderQueue& queue = RenderQueue::current();
    if (!queue.active()) return;
    EventSystem::LayoutCanvases();
    static std::vector<Canvas*> roots;
    Canvas::RootsInOrder(roots);
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        UIDrawContext ctx{queue, DrawKey::Screen(c->sortingOrder()), 1};
        DrawTree(*c->sceneObject(), GroupState{}, ctx);
    }
}

const bool s_installed = [] {
    Runtime::AddSystem(Phase::Render, RenderOrder::Screen, &DrawCanvases);
    return true;
}();
}  // namespace

}  // namespace Engine
