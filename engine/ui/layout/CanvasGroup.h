#pragma once
// Group settings for a subtree of UI: opacity (alphas multiply down the tree), whether controls
// below react (interactable) and whether the subtree can be hit by pointers at all
// (blocksRaycasts). A group with ignoreParentGroups stops the inheritance from the groups above
// it. Only enabled groups in active objects count. Main thread.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void alpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    bool usesFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha_)
            .Field("interactable", &CanvasGroup::interactable_)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// The combined effect of the groups on an object and its ancestors.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Applies the groups of one object on top of the inherited state (tree walks going down).
    static GroupState Inherit(const GroupState& parent, const SceneObject& object);
    // Walks up from `object` (included).
    static GroupState Of(const SceneObject* object);
};

}  // namespace Engine
