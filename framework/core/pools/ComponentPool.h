#pragma once
// A pool of components made by copying a template object: each new element is a copy of the
// template at the root of the active scene, with the template's own position and rotation, and
// the element is the T on the copy's root object. The copies belong to the scene; the pool never
// destroys them. Main thread.
#include <functional>
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneObject.h"
#include "framework/core/pools/ObjectPool.h"

namespace KilnFramework::Runtime {

template <class T>
class ComponentPool : public ObjectPool<T> {
public:
    using Action = std::function<void(T*)>;

    // Shows an element's scene object when it is handed out and hides it when it comes back.
    ComponentPool(const T* tmpl, int capacity)
        : ObjectPool<T>(Factory(tmpl, nullptr), Show, Hide, false, true, capacity,
                        ObjectPool<T>::k_DefaultMaxSize) {}
    ComponentPool(const T* tmpl, Action onGet, Action onRelease, int capacity)
        : ObjectPool<T>(Factory(tmpl, nullptr), std::move(onGet), std::move(onRelease), false, true, capacity,
                        ObjectPool<T>::k_DefaultMaxSize) {}
    // Runs onCreate (when given) on every new element; nothing on get or release.
    ComponentPool(const T* tmpl, Action onCreate, int capacity)
        : ObjectPool<T>(Factory(tmpl, std::move(onCreate)), nullptr, nullptr, false, true, capacity,
                        ObjectPool<T>::k_DefaultMaxSize) {}

private:
    static std::function<T*()> Factory(const T* tmpl, Action onCreate) {
        return [tmpl, onCreate = std::move(onCreate)]() -> T* {
            Engine::SceneObject* copy = Engine::Instantiate(tmpl->sceneObject());
            T* element = copy ? copy->template GetComponent<T>() : nullptr;
            if (element && onCreate) onCreate(element);
            return element;
        };
    }
    static void Show(T* element) { element->sceneObject()->SetActive(true); }
    static void Hide(T* element) { element->sceneObject()->SetActive(false); }
};

}  // namespace KilnFramework::Runtime
