#pragma once
// Copies of templates or live trees. Every component is cloned through its registered fields;
// references that point inside the copied tree are remapped to the copies. The copy keeps the
// original's active flag, and the creation and enable hooks of its active objects run inside the
// call.
#include <memory>
#include "engine/core/content/LoadContext.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/SceneObject.h"

namespace Engine {

class Transform;

// A detached deep copy (no hooks); `ctx` ends up mapping every original object to its copy.
std::unique_ptr<SceneObject> CloneTree(const SceneObject* original, CloneContext& ctx);

// At the root of the active scene with the original's world position and rotation.
SceneObject* Instantiate(const SceneObject* original);
// Under `parent` (null: the scene root): the original's local values, or its world placement
// when worldPositionStays.
SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
SceneObject* InstantiateMapped(const SceneObject* original, Transform* parent, bool worldPositionStays,
                               CloneContext& ctx);
}

template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->sceneObject()) return nullptr;
    CloneContext ctx;
    if (!detail::InstantiateMapped(original->sceneObject(), parent, worldPositionStays, ctx)) return nullptr;
    return dynamic_cast<T*>(ctx.Find(original));
}

}  // namespace Engine
