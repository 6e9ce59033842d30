#pragma once
// How a bee moves: a heading (the picture's up axis) that turns toward a target at a limited
// rate, constant-speed flight along it, a one-step push away from the dog, and braking. The
// authored `_speedScale` (1 by default) lets a bee template fly faster or slower than the tuned
// speed, so a level can bring quicker bees without a tuning value of its own.
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/singletons/CachedComponent.h"

namespace Game {

class BeeMovement : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;

    void LookAt(Engine::Vector3 targetPosition);
    void MoveTo(Engine::Vector3 position);
    void Bounce(Engine::Vector3 targetPosition);
    void BounceDrag();
    void Stop();
    Engine::Vector3 heading() const;
    Engine::Rigidbody2D* body() const { return _rigidbody.get(); }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<BeeMovement>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_rendererTransform", &BeeMovement::_rendererTransform)
            .Field("_speedScale", &BeeMovement::_speedScale);
    }

private:
    Engine::Ref<Engine::Transform> _rendererTransform;
    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    float _speedScale = 1;
};

}  // namespace Game
