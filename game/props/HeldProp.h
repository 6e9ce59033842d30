#pragma once
// A movable prop (crate, ball, plank) that waits like the dog: its body is kinematic and still from
// its creation until the line is released (EventDrawComplete), then dynamic. A level places such a
// prop where it would not rest (in the air, on a slope) so that it drops or rolls when the play
// starts. The component owns no objects; each level load makes new props, so nothing is reset.
// Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/events/GameEvents.h"

namespace Game {

class HeldProp : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<HeldProp>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>();
    }

private:
    void StaticBus_DrawComplete(const EventDrawComplete& e);

    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
};

}  // namespace Game
