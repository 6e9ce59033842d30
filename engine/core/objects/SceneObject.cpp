/*
 * Maintains the ownership tree of scene objects: each holds its components and children through
 * unique_ptr, while parent_, scene_ and transform_ are plain pointers that own nothing. Objects
 * start detached in CreateDetached and join a scene through AttachChild or the scene's Adopt. The
 * code here calls Lifecycle only for objects in a scene, so detached trees change without hooks.
 * DestroyNow runs the hooks first, then takes the object out of its owner's list, which frees it.
 */
#include "engine/core/objects/SceneObject.h"

#include <algorithm>
#include <functional>
#include <map>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Lifecycle.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/objects/TransformKinds.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneManager.h"

namespace Engine {

namespace {
// Built on the first call, so a factory can be registered from another file's static initializer.
std::map<std::string, std::function<std::unique_ptr<Transform>()>, std::less<>>& Kinds() {
    static std::map<std::string, std::function<std::unique_ptr<Transform>()>, std::less<>> k;
    return k;
}

void MarkDestroyRequested(SceneObject* o);
}  // namespace

void TransformKinds::Register(const std::string& kind, std::function<std::unique_ptr<Transform>()> factory) {
    Kinds()[kind] = std::move(factory);
}

bool TransformKinds::Has(const std::string& kind) { return kind.empty() || Kinds().count(kind) > 0; }

SceneObject::SceneObject(std::string name) { Object::name(std::move(name)); }

SceneObject::~SceneObject() {
    // Children first, then components (the transform last, as it was added first).
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name, const std::string& transformKind) {
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    std::unique_ptr<Transform> t;
    if (!transformKind.empty()) {
        auto it = Kinds().find(transformKind);
        if (it != Kinds().end()) t = it->second();
        else Debug::LogError("unknown transform kind '" + transformKind + "', using a plain transform");
    }
    // An unknown kind or a factory that returns null ends up here, so the object starts with a
    // transform, first in components_.
    if (!t) t = std::make_unique<Transform>();
    o->transform_ = t.get();
    t->owner_ = o.get();
    o->components_.push_back(std::move(t));
    return o;
}

SceneObject* SceneObject::Create(std::string name) { return Create(std::move(name), SceneManager::activeScene()); }

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    auto o = CreateDetached(std::move(name));
    if (!scene) {
        Debug::LogError("SceneObject::Create without a scene: the object would have no owner");
        return nullptr;
    }
    return scene->Adopt(std::move(o));
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    // Hooks follow the effective state, not the flag: under an inactive parent, SetActive(false)
    // stores the flag, but was and now are both false and nothing runs.
    if (!scene_ || was == now) return;
    if (now) Lifecycle::ActivateTree(this);
    else Lifecycle::DeactivateTree(this);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // The check compares exact types, so a derived type passes; on a match the existing component
    // is returned and the new one is freed.
    if (!component->allowMultiple()) {
        for (auto& c : components_)
            if (typeid(*c) == typeid(*component)) {
                Debug::LogError("SceneObject '" + name() + "' already has a component of this kind");
                return c.get();
            }
    }
    Component* raw = component.get();
    // Owner and list are set before activation because Awake and OnEnable may call sceneObject()
    // or GetComponent().
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (scene_ && activeInHierarchy()) Lifecycle::ActivateComponent(raw);
    return raw;
}

void SceneObject::RemoveComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Moved out before the erase, so the component's destructor runs on return, when the list no
    // longer holds it.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
}

// The child must not be null. Its parent_ and the subtree's scene_ are set first, since
// activeInHierarchy and the hooks rely on them.
SceneObject* SceneObject::AttachChild(std::unique_ptr<SceneObject> child, bool runHooks) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->SetSceneRecursive(scene_);
    raw->transform()->ForgetWorldPlacement();
    Transform::RaiseLayoutGeneration();
    children_.push_back(std::move(child));
    if (runHooks && scene_ && raw->activeInHierarchy()) Lifecycle::ActivateTree(raw);
    return raw;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Without the first test, a detached object would match a null persistent scene.
bool SceneObject::dontDestroyOnLoad() const { return scene_ && scene_ == SceneManager::persistentScene(); }

namespace {
// With the whole subtree marked, Object::Destroy called from a hook returns early instead of
// queueing something already going.
void MarkDestroyRequested(SceneObject* o) {
    DestroyQueue::MarkRequested(o);
    for (auto& c : o->components()) DestroyQueue::MarkRequested(c.get());
    for (auto& child : o->children()) MarkDestroyRequested(child.get());
}

// Destruction hooks run top down: an object's own components first, then its children.
void RunDestroyHooks(SceneObject* o) {
    // Snapshot: hooks may add components, which are then destroyed with the object unhooked.
    std::vector<Component*> comps;
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) Lifecycle::DestroyComponent(c);
    std::vector<SceneObject*> kids;
    for (auto& child : o->children()) kids.push_back(child.get());
    for (SceneObject* k : kids) RunDestroyHooks(k);
}
}  // namespace

void SceneObject::DestroyNow() {
    MarkDestroyRequested(this);
    if (scene_) {
        // Disable hooks cover the whole subtree before the first destruction hook runs.
        Lifecycle::DeactivateTree(this);
        RunDestroyHooks(this);
    }
    if (parent_) {
        auto& ch = parent_->children_;
        auto it = std::find_if(ch.begin(), ch.end(), [&](auto& c) { return c.get() == this; });
        if (it != ch.end()) {
            // This object is freed when owned leaves its block, so nothing after that may touch a
            // member.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            ch.erase(it);
        }
    } else if (scene_) {
        std::unique_ptr<SceneObject> owned = scene_->TakeRoot(this);
    } else {
        // A detached object stays alive but marked, so a later Object::Destroy on it returns at
        // once.
        Debug::LogError("Destroy on a detached object '" + name() + "': its holder owns it");
    }
}

}  // namespace Engine
