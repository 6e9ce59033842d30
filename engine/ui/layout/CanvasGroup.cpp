/*
 * Combines the canvas groups on an object with those above it into one GroupState. Inherit does
 * one step of a walk down the tree, while Of climbs from a single object; in both, alphas multiply
 * and the two flags hold only while every counted group allows them.
 */
#include "engine/ui/layout/CanvasGroup.h"

#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(Engine::CanvasGroup, "Engine.CanvasGroup")

namespace Engine {

GroupState GroupState::Inherit(const GroupState& parent, const SceneObject& object) {
    GroupState s = parent;
    for (auto& c : object.components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // The reset comes before this group's own values are applied, so they still count: with an
        // inherited alpha of 0.5 and an own alpha of 0.8, the result is 0.8 instead of 0.4.
        if (g->ignoreParentGroups()) s = GroupState{};
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
    }
    return s;
}

GroupState GroupState::Of(const SceneObject* object) {
    // Collect upwards, apply downwards, so ignoreParentGroups cuts at the right place.
    GroupState s;
    bool cut = false;
    for (const SceneObject* o = object; o && !cut; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
            // The cut takes effect only when the climb would move to the parent, so this group's
            // own values are already included.
            if (g->ignoreParentGroups()) cut = true;
        }
    }
    return s;
}

}  // namespace Engine
