#pragma once
// Runs the component hooks that follow from activation, enabling and destruction, and keeps the
// lists the frame walks: enabled components with frame hooks, and those awaiting their first
// frame. Internal to the engine's core; the runtime drives it.
#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

class Lifecycle {
public:
    // Creation and enable hooks for every component of the subtree that is active in the
    // hierarchy and part of a scene, preorder.
    static void ActivateTree(SceneObject* root);
    // Disable hooks for the subtree (components whose enable hook ran); stops their routines.
    static void DeactivateTree(SceneObject* root);
    static void ActivateComponent(Component* c);
    static void DeactivateComponent(Component* c);
    // Disable and destruction hooks for a component that goes away.
    static void DestroyComponent(Component* c);

    // Frame passes.
    static void RunPendingStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    template <class Fn>
    static void ForEachEnabled(Fn&& fn) {
        for (size_t i = 0; i < frameList().size(); ++i)
            if (Component* c = frameList()[i]) fn(c);
    }

    static size_t enabledCount();
    static void Reset();

private:
    static std::vector<Component*>& frameList();
    static void Compact();
};

}  // namespace Engine
