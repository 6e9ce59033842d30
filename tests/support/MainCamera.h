#pragma once
// The main camera a drawing test looks through: an object tagged MainCamera in `scene` at
// `position` (in front of the scene, looking along +z) whose camera clears to `background`.
// The test sets its size and aspect where they matter.
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/render/components/Camera.h"

namespace TestSupport {

inline Engine::Camera* AddMainCamera(Engine::Scene* scene, Engine::Color background,
                                     Engine::Vector3 position = {0, 0, -10}) {
    auto* object = Engine::SceneObject::Create("Main Camera", scene);
    object->tag("MainCamera");
    object->transform()->position(position);
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->backgroundColor(background);
    return camera;
}

}  // namespace TestSupport
