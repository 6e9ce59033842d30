/*
 * Keeps a scene's root list, the sole owner of each root tree, through adopting, handing over and
 * destroying roots.
 */
#include "engine/core/scenes/Scene.h"

#include <algorithm>
#include "engine/core/objects/Lifecycle.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace Engine {

// Defined here because deleting the roots needs the complete SceneObject, which the header only
// forward-declares.
Scene::~Scene() { roots_.clear(); }

// Appends without clearing `out`; the scene keeps ownership.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
    for (auto& r : roots_) out.push_back(r.get());
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> root, bool runHooks) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    raw->transform()->ForgetWorldPlacement();
    Transform::RaiseLayoutGeneration();
    roots_.push_back(std::move(root));
    // Runs last, so hooks already find the tree listed among this scene's roots.
    if (runHooks) Lifecycle::ActivateTree(raw);
    return raw;
}

// Passes ownership to the caller without running hooks; null when `root` is not a root here.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::DestroyAllNow() {
    // Last root first, so hooks see the earlier roots still alive.
    while (!roots_.empty()) {
        size_t before = roots_.size();
        Object::DestroyImmediate(roots_.back().get());
        // If the count is unchanged, say still 3, dropping the last root keeps the loop from
        // repeating forever.
        if (roots_.size() == before) roots_.pop_back();
    }
}

}  // namespace Engine
