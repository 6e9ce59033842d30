#pragma once
// Puts two solid walls just outside the left and right screen edges, in its first frame.
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Game {

class LevelBounds : public Engine::Component {
public:
    void Start() override;
    static void Reflect(Engine::TypeBuilder<LevelBounds>& t) { t.Field("_root", &LevelBounds::_root); }

private:
    Engine::Ref<Engine::SceneObject> _root;
};

}  // namespace Game
