/*
 * Lazy lookups behind the position and rotation accessors: a live cached reference is returned as
 * it is, an empty one is refilled first.
 */
#include "framework/core/singletons/CachedComponent.h"

#include "engine/core/objects/SceneObject.h"

namespace KilnFramework::Runtime {

Engine::Transform* CachedComponent::transformCached() const {
    // The Ref tests false both before first use and after its target is destroyed, so one check
    // covers both.
    if (!_transform) _transform = transform();
    return _transform.get();
}

Engine::SceneObject* CachedComponent::sceneObjectCached() const {
    if (!_sceneObject) _sceneObject = sceneObject();
    return _sceneObject.get();
}

}  // namespace KilnFramework::Runtime

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::CachedComponent, "KilnFramework.Runtime.CachedComponent")
