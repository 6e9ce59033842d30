#pragma once
// On narrow screens widens the game camera to the smallest level width; wider screens keep the
// authored size.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Game {

class CameraResize : public Engine::Component {
public:
    void Awake() override;
    bool usesFrameHooks() const override { return false; }
    static void Reflect(Engine::TypeBuilder<CameraResize>&) {}
};

}  // namespace Game
