#pragma once
// A crate that breaks when it is struck hard: when a contact begins whose impact, the reduced
// mass of the two bodies times their closing speed along the contact normal (a static or
// kinematic other side counts as infinitely heavy), reaches `_breakImpulse`. A bee never breaks
// it; a dog or the drawn line dropped onto it from a height does, and so does the crate falling
// onto the ground. Breaking deactivates the crate, which takes its collider out of the world (the
// line and bees pass where it was), and sends the children under `_pieces` flying apart from its
// place: they leave the crate, take its velocity plus `_scatterSpeed` outward, fall without
// colliding, and are destroyed after `_piecesLifetime` seconds. Whole, it is an ordinary prop:
// the line cannot be drawn through it and bees see it as an obstacle. Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/singletons/CachedComponent.h"

namespace Game {

class BreakableCrate : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    bool usesFrameHooks() const override { return false; }

    void Break();
    bool isBroken() const { return _isBroken; }
    // The impact of a contact as this crate measures it.
    float ImpactOf(const Engine::Collision2D& collision) const;

    static void Reflect(Engine::TypeBuilder<BreakableCrate>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_breakImpulse", &BreakableCrate::_breakImpulse)
            .Field("_pieces", &BreakableCrate::_pieces)
            .Field("_scatterSpeed", &BreakableCrate::_scatterSpeed)
            .Field("_piecesLifetime", &BreakableCrate::_piecesLifetime);
    }

private:
    float _breakImpulse = 4;
    Engine::Ref<Engine::Transform> _pieces;
    float _scatterSpeed = 2.5f;
    float _piecesLifetime = 1.2f;

    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    bool _isBroken = false;
};

}  // namespace Game
