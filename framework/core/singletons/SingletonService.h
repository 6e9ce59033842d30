#pragma once
// Owner of the one persistent "Singletons" object under which every persistent scene singleton
// hangs. The object is made on first use, directly in the scene kept across loads. Main thread.
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"

namespace KilnFramework::Runtime {

class SingletonService final {
public:
    SingletonService() = delete;
    static Engine::Transform* parent();

private:
    static inline Engine::Ref<Engine::Transform> s_servicesObjectTransform;
};

}  // namespace KilnFramework::Runtime
