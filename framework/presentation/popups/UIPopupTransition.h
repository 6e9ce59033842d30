#pragma once
// One part of a popup's opening animation. A popup uses the transition components on its own
// root object (not those of its children), in component order: each one sets the popup's look for
// the start of the opening and answers the tween that animates it to the end state over the
// popup's opening duration times the transition's ratio, or an empty handle for none. The popup
// joins the tweens into its sequence and plays them backwards for the closing. Main thread.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace KilnFramework::Runtime {

class UIPopupBehaviour;

class UIPopupTransition : public Engine::Component {
public:
    virtual Engine::Tween ConstructTransition(UIPopupBehaviour& popup) = 0;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<UIPopupTransition>&) {}
};

}  // namespace KilnFramework::Runtime
