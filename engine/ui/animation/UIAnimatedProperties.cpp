// The UI's share of the properties animator clips can drive: "alpha" sets the colour alpha of
// every graphic on the object (images, raw images, texts) and the opacity of its canvas group.
#include <vector>
#include "engine/anim/AnimatedProperties.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/CanvasGroup.h"

namespace Engine {

namespace {
bool SetUIAlpha(SceneObject& o, float v) {
    std::vector<Graphic*> graphics;
    o.GetComponents<Graphic>(graphics);
    for (Graphic* g : graphics) {
        Color c = g->color();
        c.a = v;
        g->color(c);
    }
    CanvasGroup* group = o.GetComponent<CanvasGroup>();
    if (group) group->alpha(v);
    return !graphics.empty() || group;
}

[[maybe_unused]] const bool registered = (AnimatedProperties::Register("alpha", &SetUIAlpha), true);
}  // namespace

}  // namespace Engine
