/*
 * Creates the shared parent on demand and remembers its transform in a Ref, which tests empty once
 * the object is destroyed, so the next call makes a new one.
 */
#include "framework/core/singletons/SingletonService.h"

#include "engine/core/scenes/SceneManager.h"

namespace KilnFramework::Runtime {

Engine::Transform* SingletonService::parent() {
    if (!s_servicesObjectTransform) {
        Engine::SceneObject* o =
            Engine::SceneObject::Create("Singletons", Engine::SceneManager::persistentScene());
        s_servicesObjectTransform = o->transform();
    }
    return s_servicesObjectTransform.get();
}

}  // namespace KilnFramework::Runtime
