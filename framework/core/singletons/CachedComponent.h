#pragma once
// Base of the game's and the framework's scene components: keeps its own scene object and
// transform, fetched on first use and again whenever the cached one has been destroyed.
// Copies (Instantiate) start with empty caches. Main thread.
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace KilnFramework::Runtime {

class CachedComponent : public Engine::Component {
public:
    Engine::Transform* transformCached() const;
    Engine::SceneObject* sceneObjectCached() const;

    // World position and world rotation (Euler angles in degrees) of transformCached().
    Engine::Vector3 position() const { return transformCached()->position(); }
    void position(Engine::Vector3 value) { transformCached()->position(value); }
    Engine::Vector3 eulerAngles() const { return transformCached()->eulerAngles(); }
    void eulerAngles(Engine::Vector3 value) { transformCached()->eulerAngles(value); }

    static void Reflect(Engine::TypeBuilder<CachedComponent>&) {}

private:
    mutable Engine::Ref<Engine::SceneObject> _sceneObject;
    mutable Engine::Ref<Engine::Transform> _transform;
};

}  // namespace KilnFramework::Runtime
