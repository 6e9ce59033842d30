#pragma once
// Making popups from templates. Create<T> copies the template under PopupRoot (the first canvas
// of the loaded scenes when none is set), keeping the template's local placement; the copy's
// creation hooks, and so the popup's opening set-up, run inside the call; the copy is then moved
// to the last place among its siblings so it draws over them, and its component of kind T is
// answered. A scene names the parent of its popups with a UIPopupRootSetter.
//
// Failures raise std::invalid_argument before any object is made: no template, a template
// without a canvas group or without a T on its root object, or neither a popup root nor a canvas.
// PopupRoot is a weak reference: it reads as empty once its object is destroyed (a scene unload).
// Main thread.
#include <functional>
#include <stdexcept>
#include <string>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"

namespace KilnFramework::Runtime {

class UIPopupConfirm;
class UIPopupMessage;

class UIPopupHelper {
public:
    static inline Engine::Ref<Engine::Transform> PopupRoot;

    template <class T>
    static T* Create(const Engine::SceneObject* popupTemplate) {
        static_assert(std::is_base_of_v<UIPopupBehaviour, T>);
        if (popupTemplate && !popupTemplate->GetComponent<T>())
            throw std::invalid_argument("UIPopupHelper: the template '" + popupTemplate->name() +
                                        "' has no " + Engine::TypeRegistry::NameOf<T>() +
                                        " on its root object");
        Engine::SceneObject* copy = Instantiate(popupTemplate);
        return copy->GetComponent<T>();
    }
    static UIPopupBehaviour* Create(const Engine::SceneObject* popupTemplate) {
        return Create<UIPopupBehaviour>(popupTemplate);
    }
    static UIPopupConfirm* CreateConfirm(const Engine::SceneObject* popupTemplate, const std::string& header,
                                         const std::string& content, std::function<void(bool)> callback);
    static UIPopupMessage* CreateMessage(const Engine::SceneObject* popupTemplate,
                                         const std::string& message);

private:
    // Checks the template and the root, copies the template and puts the copy on top.
    static Engine::SceneObject* Instantiate(const Engine::SceneObject* popupTemplate);
};

// Names its own transform as the parent of new popups when it is created.
class UIPopupRootSetter : public Engine::Component {
public:
    void Awake() override { UIPopupHelper::PopupRoot = transform(); }
    bool usesFrameHooks() const override { return false; }
};

}  // namespace KilnFramework::Runtime
