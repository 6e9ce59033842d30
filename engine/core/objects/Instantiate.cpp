/*
 * Copies a tree of scene objects in two passes and brings the copy to life. CloneNode builds
 * objects, transforms and new components, recording each original with its copy in the context;
 * CloneTree then copies component fields, once the targets of inner references exist. The
 * Instantiate functions attach the detached copy to a parent or the active scene, place it, and
 * only then call Lifecycle::ActivateTree, so hooks see a complete tree in its final position.
 */
#include "engine/core/objects/Instantiate.h"

#include "engine/core/logging/Log.h"
#include "engine/core/objects/Lifecycle.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneManager.h"

namespace Engine {

namespace {
struct ClonedComponent {
    const Component* original;
    Component* copy;
    const TypeInfo* info;
};

std::unique_ptr<SceneObject> CloneNode(const SceneObject* original, CloneContext& ctx,
                                       std::vector<ClonedComponent>& cloned) {
    // Names and tags are shared, not copied: a template's text is held once however many copies.
    auto copy = SceneObject::CreateDetached("", original->transform()->kind());
    copy->ShareNameAndTag(*original);
    copy->transform()->CopyFrom(*original->transform());
    copy->layer(original->layer());
    // The copy has no scene yet, so this stores the flag and runs no hooks.
    copy->SetActive(original->activeSelf());
    ctx.Map(original, copy.get());
    ctx.Map(original->transform(), copy->transform());
    for (auto& c : original->components()) {
        // CreateDetached already made the copy's transform; adding another would give the object
        // two.
        if (c.get() == static_cast<Component*>(original->transform())) continue;
        const TypeInfo* info = TypeRegistry::Find(typeid(*c));
        // A component of an unregistered type is left out, and the rest of the tree is still
        // cloned.
        if (!info || !info->createComponent) {
            Debug::LogError("cannot copy a component of unregistered type " + std::string(typeid(*c).name()) +
                            " on '" + original->name() + "'");
            continue;
        }
        Component* nc = copy->AddComponent(std::unique_ptr<Component>(info->createComponent()));
        nc->enabled(c->enabled());
        ctx.Map(c.get(), nc);
        cloned.push_back({c.get(), nc, info});
    }
    for (auto& child : original->children()) copy->AttachChild(CloneNode(child.get(), ctx, cloned), false);
    return copy;
}
}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject* original, CloneContext& ctx) {
    if (!original) return nullptr;
    // Pairs wait here until the walk ends; the casts to void* below then yield the start of each
    // complete object, even where Component is not its first base.
    std::vector<ClonedComponent> cloned;
    auto copy = CloneNode(original, ctx, cloned);
    // Fields after the whole tree exists, so references inside it can be remapped.
    for (auto& c : cloned)
        c.info->CopyFields(dynamic_cast<const void*>(c.original), dynamic_cast<void*>(c.copy), ctx);
    return copy;
}

namespace detail {
SceneObject* InstantiateMapped(const SceneObject* original, Transform* parent, bool worldPositionStays,
                               CloneContext& ctx) {
    if (!original) return nullptr;
    Vector3 worldPos = original->transform()->position();
    Quaternion worldRot = original->transform()->rotation();
    auto copy = CloneTree(original, ctx);
    SceneObject* raw;
    if (parent) {
        raw = parent->sceneObject()->AttachChild(std::move(copy), false);
        // Say the original has local x 2 under a parent at x 3, and the new parent is at x 10, all
        // unrotated and unscaled: the copy lands at 12, or at 5 with worldPositionStays.
        if (worldPositionStays) {
            raw->transform()->position(worldPos);
            raw->transform()->rotation(worldRot);
        }
    } else {
        // Without a parent the world placement is restored whatever worldPositionStays says;
        // without an active scene the copy is freed on return.
        Scene* scene = SceneManager::activeScene();
        if (!scene) {
            Debug::LogError("Instantiate: no active scene");
            return nullptr;
        }
        raw = scene->Adopt(std::move(copy), false);
        raw->transform()->position(worldPos);
        raw->transform()->rotation(worldRot);
    }
    // A hook may destroy the copy and leave raw dangling, so the handle is taken first and decides
    // the result.
    ObjectHandle h = raw->handle();
    Lifecycle::ActivateTree(raw);
    return ObjectTable::Resolve(h) ? raw : nullptr;
}
}  // namespace detail

SceneObject* Instantiate(const SceneObject* original) {
    CloneContext ctx;
    return detail::InstantiateMapped(original, nullptr, false, ctx);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    CloneContext ctx;
    return detail::InstantiateMapped(original, parent, worldPositionStays, ctx);
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    CloneContext ctx;
    auto copy = CloneTree(original, ctx);
    SceneObject* raw;
    if (parent) {
        raw = parent->sceneObject()->AttachChild(std::move(copy), false);
    } else {
        Scene* scene = SceneManager::activeScene();
        if (!scene) return nullptr;
        raw = scene->Adopt(std::move(copy), false);
    }
    // Both are world values, even under a parent, and are set before the hooks run.
    raw->transform()->position(position);
    raw->transform()->rotation(rotation);
    ObjectHandle h = raw->handle();
    Lifecycle::ActivateTree(raw);
    return ObjectTable::Resolve(h) ? raw : nullptr;
}

}  // namespace Engine
