/*
 * Checks a popup template, finds a parent for it and places the copy on top, then fills in the
 * texts for the confirm and message kinds. The shared PopupRoot decides the parent and is filled
 * in on first need.
 */
#include "framework/presentation/popups/UIPopupHelper.h"

#include "engine/core/objects/Instantiate.h"
#include "engine/ui/layout/Canvas.h"
#include "framework/presentation/popups/UIPopupConfirm.h"
#include "framework/presentation/popups/UIPopupMessage.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupRootSetter, "KilnFramework.Runtime.UIPopupRootSetter")

namespace KilnFramework::Runtime {

Engine::SceneObject* UIPopupHelper::Instantiate(const Engine::SceneObject* popupTemplate) {
    if (!popupTemplate) throw std::invalid_argument("UIPopupHelper: no popup template");
    if (!popupTemplate->GetComponent<Engine::CanvasGroup>())
        throw std::invalid_argument("UIPopupHelper: the template '" + popupTemplate->name() +
                                    "' has no canvas group on its root object");
    // The canvas found here is stored in PopupRoot, so later popups reuse it without a search
    // until its object is destroyed or a UIPopupRootSetter names another parent.
    if (!PopupRoot)
        if (Engine::Canvas* canvas = Engine::Canvas::FirstCanvas()) PopupRoot = canvas->transform();
    if (!PopupRoot)
        throw std::invalid_argument("UIPopupHelper: no popup root and no canvas in the loaded scenes");
    Engine::SceneObject* copy = Engine::Instantiate(popupTemplate, PopupRoot.get(), false);
    // The popup's opening set-up has already run inside Engine::Instantiate. A background it
    // placed directly behind the popup stays behind, as this moves the popup alone to the end.
    copy->transform()->SetAsLastSibling();
    return copy;
}

UIPopupConfirm* UIPopupHelper::CreateConfirm(const Engine::SceneObject* popupTemplate,
                                             const std::string& header, const std::string& content,
                                             std::function<void(bool)> callback) {
    // Create throws if the template's root lacks a UIPopupConfirm, so the component is there to
    // use. Its Awake has run by now; the texts and callback arrive afterwards.
    UIPopupConfirm* popup = Create<UIPopupConfirm>(popupTemplate);
    popup->Construct(header, content, std::move(callback));
    return popup;
}

UIPopupMessage* UIPopupHelper::CreateMessage(const Engine::SceneObject* popupTemplate,
                                             const std::string& message) {
    UIPopupMessage* popup = Create<UIPopupMessage>(popupTemplate);
    popup->Construct(message);
    return popup;
}

}  // namespace KilnFramework::Runtime
