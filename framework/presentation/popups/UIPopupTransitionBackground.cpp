/*
 * Builds a clickable, tinted rectangle behind a popup and fades it in as part of the popup's
 * opening. ConstructTransition remembers the popup, spawns the rectangle and returns the fade.
 * Later a click on the rectangle may close that popup, and the popup's closed event destroys the
 * rectangle.
 */
#include "framework/presentation/popups/UIPopupTransitionBackground.h"

#include "engine/core/runtime/Application.h"
#include "engine/core/scenes/Scene.h"
#include "engine/ui/animation/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/input/Button.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupTransitionBackground,
                     "KilnFramework.Runtime.UIPopupTransitionBackground")

namespace KilnFramework::Runtime {

Engine::Tween UIPopupTransitionBackground::ConstructTransition(UIPopupBehaviour& popup) {
    _popup = &popup;
    // The background is the popup's sibling, not its child, so it does not go away with the
    // popup's object and has to be removed through this event.
    popup.onClosed().Subscribe({this, &UIPopupTransitionBackground::Popup_OnClosed});
    SpawnBackground(popup);
    auto* image = _objBG->GetComponent<Engine::Image>();
    // Transparent at once, not after the sequence's first step: the popup is made during a frame
    // whose drawing comes before that step.
    image->color({_color.r, _color.g, _color.b, 0});
    // With an opening of 0.4 s and the default ratio 0.5 the fade takes 0.2 s; being linear, it
    // reaches half of _color's alpha after 0.1 s.
    return Engine::UITweens::Color(image, _color, popup.openDuration() * _durationRatio)
        .SetEase(Engine::Ease::Linear);
}

void UIPopupTransitionBackground::SpawnBackground(UIPopupBehaviour& popup) {
    // Image, button and click listener are added while the object is detached, so it enters the
    // scene complete.
    auto detached = Engine::SceneObject::CreateDetached("BG", "rect");
    detached->AddComponent<Engine::Image>();
    auto* button = detached->AddComponent<Engine::Button>();
    button->onClick().AddListener({this, &UIPopupTransitionBackground::ButtonBackground_OnClick});
    Engine::SceneObject* popupObject = popup.sceneObject();
    int index = popupObject->transform()->GetSiblingIndex();
    Engine::SceneObject* parent = popupObject->parent();
    Engine::SceneObject* bg =
        parent ? parent->AttachChild(std::move(detached)) : popupObject->scene()->Adopt(std::move(detached));
    // Taking the popup's old index pushes the popup one place up: with the popup at 3, the
    // background lands on 3 and the popup moves to 4, drawing over it.
    bg->transform()->SetSiblingIndex(index);
    _objBG = bg;
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(bg->transform())) {
        rt->anchoredPosition({0, 0});
        // Read after the anchored position is set, so writing it back keeps that x and y and
        // changes z alone.
        Engine::Vector3 local = rt->localPosition();
        rt->localPosition({local.x, local.y, 0});
        // Twice the screen in each direction: 1920 by 1080 gives 3840 by 2160, which leaves a
        // margin around the screen when canvas units match pixels.
        rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                      2.0f * Engine::Screen::width());
        rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, 2.0f * Engine::Screen::height());
    }
}

void UIPopupTransitionBackground::ButtonBackground_OnClick() {
    // allowClose is tested here because HandleClose closes regardless of it, as the confirm
    // popup's buttons rely on.
    if (_closeOnClick && _popup && _popup->allowClose()) _popup->HandleClose();
}

void UIPopupTransitionBackground::Popup_OnClosed() {
    Engine::Object::Destroy(_objBG.get());
}

}  // namespace KilnFramework::Runtime
