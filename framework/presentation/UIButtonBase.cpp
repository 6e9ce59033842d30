#include "framework/presentation/UIButtonBase.h"

#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonBase, "KilnFramework.Runtime.UIButtonBase")

namespace KilnFramework::Runtime {

Engine::Button* UIButtonBase::button() {
    if (!_button) {
        _button = GetComponent<Engine::Button>();
        if (!_button) _button = GetComponentInChildren<Engine::Button>(true);
    }
    return _button.get();
}

void UIButtonBase::Awake() {
    // Through a non-virtual trampoline: the delegate identity stays (this, Clicked) while the
    // virtual call reaches the most derived override.
    if (Engine::Button* b = button()) b->onClick().Subscribe({this, &UIButtonBase::Clicked});
}

void UIButtonBase::OnDestroy() {
    if (Engine::Button* b = _button.get()) b->onClick().Unsubscribe({this, &UIButtonBase::Clicked});
}

}  // namespace KilnFramework::Runtime
