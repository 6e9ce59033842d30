#pragma once
// UI pointer dispatch, built into the engine: every frame at Phase::PreUpdate it lays out the
// canvases, takes the pointers of Engine::Input (the mouse is id -1, touches their own ids; while
// any touch is present the mouse is ignored), finds the topmost raycast target under each one and
// sends the pointer events of PointerEvents.h:
//   press:    enter/exit for the new hover chain, then pointer down to the nearest handler; the
//             press goes to the nearest down handler, else the nearest click handler, and the
//             drag to the nearest drag handler
//   held:     enter/exit as the pointer moves; once it is dragThreshold() pixels from the press
//             point, begin drag and the first drag in the same update (a drag handler other than
//             the pressed object takes the press away: pointer up to it, no click); drag on
//             every later move
//   release:  pointer up, click (only if the nearest click handler under the pointer is the
//             pressed object and no other object took the drag), end drag, exit
// The drag threshold is pixelDragThreshold (10) × max(1, Screen::dpi() / 160).
// Hit testing: root canvases by sortingOrder (highest first); within a canvas the last sibling
// is on top and children are above their parent; only active, enabled graphics with
// raycastTarget count; a canvas group that does not block raycasts hides its subtree.
// An EventSystem component is optional: while one is enabled its pixelDragThreshold applies.
// Main thread. Dispatch reuses its buffers between frames (no test asserts zero allocations yet).
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class Graphic;
class SceneObject;

class EventSystem : public Component {
public:
    // One dispatch update (what the PreUpdate system runs).
    static void Process();
    // The topmost raycast target at a screen point, or null.
    static Graphic* Raycast(Vector2 screenPoint);
    // Whether the pointer with that id is over a raycast target.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Pixels a pointer must move from its press point before a drag begins.
    static float dragThreshold();
    static int pixelDragThreshold() { return s_pixelDragThreshold; }
    static void pixelDragThreshold(int pixels) { s_pixelDragThreshold = pixels; }
    // Forgets every tracked pointer without sending anything (engine shutdown).
    static void Reset();
    // Lays out every root canvas over the current screen.
    static void LayoutCanvases();

    void OnEnable() override { s_pixelDragThreshold = pixelDragThreshold_; }
    void OnDisable() override { s_pixelDragThreshold = DefaultThreshold; }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<EventSystem>& t) {
        t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
    }

private:
    static constexpr int DefaultThreshold = 10;
    static inline int s_pixelDragThreshold = DefaultThreshold;
    int pixelDragThreshold_ = DefaultThreshold;
};

}  // namespace Engine
