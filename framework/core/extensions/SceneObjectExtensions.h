#pragma once
// Copies of templates and shortcuts on scene objects. A template is a SceneObject or a
// component on one (a template's root component, a live object's component); the copy of a
// component template answers the copy's corresponding component. Copies are made by
// Engine::Instantiate, so their creation hooks run inside the call. A null template answers null.
// The child operations go last child first. Main thread.
#include <type_traits>
#include <vector>
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace Engine {
class RectTransform;
}

namespace KilnFramework::Runtime {

template <class T>
concept Template = std::is_same_v<T, Engine::SceneObject> || std::is_base_of_v<Engine::Component, T>;

struct SceneObjectExtensions {
    using SceneObject = Engine::SceneObject;
    using Transform = Engine::Transform;
    using Vector3 = Engine::Vector3;
    using Quaternion = Engine::Quaternion;

    // At the scene root with the template's position and rotation.
    template <Template T>
    static T* Create(const T* original) {
        return Copy(original, [](const SceneObject* o) { return Engine::Instantiate(o); });
    }
    // Under parent; with worldPositionStays the template's world placement is kept, otherwise its
    // values are taken as local.
    template <Template T>
    static T* Create(const T* original, Transform* parent, bool worldPositionStays = false) {
        return Copy(original,
                    [&](const SceneObject* o) { return Engine::Instantiate(o, parent, worldPositionStays); });
    }
    template <Template T>
    static T* Create(const T* original, Vector3 position, Quaternion rotation = Quaternion::identity()) {
        return Copy(original,
                    [&](const SceneObject* o) { return Engine::Instantiate(o, position, rotation); });
    }
    // At the root, placed relative to target: its position plus the template's, its Euler angles
    // plus the template's. Without a target, the template's own placement.
    template <Template T>
    static T* CreateRelative(const T* original, const Transform* target) {
        return Copy(original, [&](const SceneObject* o) {
            if (!target) return Engine::Instantiate(o);
            const Transform* t = o->transform();
            return Engine::Instantiate(o, target->position() + t->position(),
                                       Quaternion::Euler(target->eulerAngles() + t->eulerAngles()));
        });
    }
    // At the root at position plus the template's position, with the template's rotation.
    template <Template T>
    static T* CreateRelative(const T* original, Vector3 position) {
        return Copy(original, [&](const SceneObject* o) {
            return Engine::Instantiate(o, position + o->transform()->position(), o->transform()->rotation());
        });
    }
    // Under parent, local position := the template's world position, local scale := its local scale.
    template <Template T>
    static T* CreateRelativeLocal(const T* original, Transform* parent) {
        return Copy(original, [&](const SceneObject* o) {
            SceneObject* copy = Engine::Instantiate(o, parent, false);
            if (copy) PlaceRelativeLocal(copy->transform(), o->transform());
            return copy;
        });
    }
    // Under a UI rectangle, stretched to fill it: unit scale, zero local position, anchors
    // (0, 0)-(1, 1) and zero offsets.
    template <Template T>
    static T* CreateFitUI(const T* original, Engine::RectTransform* parent) {
        return Copy(original, [&](const SceneObject* o) {
            SceneObject* copy = Engine::Instantiate(o, ParentTransform(parent), false);
            if (copy) FitToParent(copy);
            return copy;
        });
    }

    // Destroys the object's component of kind T, if it has one (at the end of the frame).
    template <class T>
    static void RemoveComponent(SceneObject* object) {
        if (T* c = object->GetComponent<T>()) Engine::Object::Destroy(c);
    }
    static void DestroyChildren(SceneObject* object);
    static void DestroyChildrenImmediate(SceneObject* object);
    static void SetActiveChildren(SceneObject* object, bool active);
    // The layer of the object and of its active descendants; hidden ones (and what is below
    // them) keep theirs.
    static void SetLayerRecursively(SceneObject* object, int layer);
    // The box around every renderer on the object and its active descendants; a zero box at the
    // origin when there is none.
    static Engine::Bounds CalculateBounds(const SceneObject* object);
    static Engine::Bounds GetRendererBounds(const SceneObject* object) { return CalculateBounds(object); }

private:
    template <class T, class Make>
    static T* Copy(const T* original, Make&& make) {
        if (!original) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return make(original);
        } else {
            if (!original->sceneObject()) return nullptr;
            SceneObject* copy = make(original->sceneObject());
            return copy ? dynamic_cast<T*>(Counterpart(original, copy)) : nullptr;
        }
    }
    // The component of `copy` at the place `original` has on its own object.
    static Engine::Component* Counterpart(const Engine::Component* original, SceneObject* copy);
    static void PlaceRelativeLocal(Transform* copy, const Transform* original);
    static Transform* ParentTransform(Engine::RectTransform* parent);
    static void FitToParent(SceneObject* copy);
};

}  // namespace KilnFramework::Runtime
