#pragma once
// A dog: held still until the line is complete, then a physical body; dies by sting, water or
// spikes (once, announcing EventPawloDie), and freezes when the countdown ends, celebrating if
// alive. Its idle motion (an AutoSequence on its picture) plays only while it waits: the release
// rewinds it to its start. Pawlo::pawlos lists every dog that exists, in creation order.
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/presentation/sequences/AutoSequence.h"
#include "game/dog/PawloAnimation.h"
#include "game/events/GameEvents.h"

namespace Game {

class Pawlo : public KilnFramework::Runtime::CachedComponent {
public:
    static std::vector<Pawlo*>& pawlos();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    void StopRigidbody();
    void KillSting();
    void KillDrown();
    void KillSpike();
    bool isKilled() const { return _isKilled; }
    Engine::Rigidbody2D* body() const { return _rigidbody.get(); }

    static void Reflect(Engine::TypeBuilder<Pawlo>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>().Field("_idleMotion", &Pawlo::_idleMotion);
    }

private:
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    void StaticBus_CountdownComplete(const EventCountdownComplete& e);
    void Die(bool playClip);

    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    Engine::Ref<PawloAnimation> _animation;
    Engine::Ref<KilnFramework::Runtime::AutoSequence> _idleMotion;
    bool _isKilled = false;
};

}  // namespace Game
