#pragma once
// A scene object: a name, an active flag, a layer, a transform and components, and its children
// (it owns both). Objects belong to a scene (as roots or below one), or are detached: templates
// and trees under construction, which run no hooks until they join a scene.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"

namespace Engine {

class Component;
class Transform;
class Scene;

class SceneObject final : public Object {
public:
    // A new object at the root of the active scene, with a plain transform.
    static SceneObject* Create(std::string name);
    // A new object at the root of the given scene, or detached when scene is null.
    static SceneObject* Create(std::string name, Scene* scene);
    // A detached object (owned by the caller until attached) with a transform of the kind named
    // by a registered transform factory ("" for the plain transform).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name, const std::string& transformKind = "");

    ~SceneObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isDetached() const { return scene_ == nullptr; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void layer(int value) { layer_ = value; }
    const std::string& tag() const { return tag_ ? *tag_ : kNoTag; }
    void tag(std::string value) { tag_ = value.empty() ? nullptr : std::make_shared<const std::string>(std::move(value)); }
    // Takes the name and tag of `other` without copying their text (copies of a template).
    void ShareNameAndTag(const SceneObject& other) {
        ShareName(other);
        tag_ = other.tag_;
    }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AddComponent(std::unique_ptr<Component>(std::move(c)));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* parent() const { return parent_; }

    // Takes ownership of a detached tree as the last child; with runHooks its creation and enable
    // hooks run when this object is in a scene and the child is active in the hierarchy.
    SceneObject* AttachChild(std::unique_ptr<SceneObject> child, bool runHooks = true);

    // Persistence across scene loads.
    bool dontDestroyOnLoad() const;

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Component;
    explicit SceneObject(std::string name);

    void SetSceneRecursive(Scene* scene);
    void RemoveComponentNow(Component* component);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    static inline const std::string kNoTag;
    std::shared_ptr<const std::string> tag_;  // shared between copies, replaced whole when set
    int layer_ = 0;
    bool activeSelf_ = true;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace Engine
