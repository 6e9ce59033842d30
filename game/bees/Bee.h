#pragma once
// A bee: picks one dog in its first frame and chases it in the physics step with a small state
// machine — Strike (fly at the dog), Bounce (brake after any contact), Reposition (fly round the
// drawn line when it blocks the way). Touching a dog stings it; the end of the countdown freezes
// the bee. Development builds draw its heading in the colour of its state (strike orange, bounce
// red, reposition cyan with a line to the target and the circle it must reach), and the brake's
// line of sight to the dog (red when blocked, green when clear).
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/core/state/StateMachine.h"
#include "game/bees/BeeMovement.h"
#include "game/dog/Collidables.h"
#include "game/events/GameEvents.h"

namespace Game {

class Pawlo;

class Bee : public KilnFramework::Runtime::CachedComponent, public IPawloCollidable {
public:
    enum class State : int32_t { Idle = 0, Strike = 1, Bounce = 2, Reposition = 3 };

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    void Kill();
    void OnPawloTrigger(Pawlo& pawlo) override;
    void OnPawloContact(Pawlo& pawlo) override;

    State state() const { return _stateMachine.CurrentState(); }
    Pawlo* target() const { return _target.get(); }
    float phaseTime() const { return _time; }
    Engine::Vector3 repositionPoint() const { return _reposition; }
    BeeMovement* movement() const { return _movement.get(); }

    static void Reflect(Engine::TypeBuilder<Bee>& t) { t.Base<KilnFramework::Runtime::CachedComponent>(); }

private:
    void State_StrikeUpdate();
    void State_BounceStart();
    void State_BounceUpdate();
    void State_RepositionStart();
    void State_RepositionUpdate();
    void Nothing() {}
    // Development builds: the heading in the state's colour and the reposition target.
    void DrawDiagnostics() const;
    Engine::Vector3 GetRepositionPoint() const;
    bool LineHasPoints() const;
    Engine::Vector3 TargetPosition() const;
    void StaticBus_CountdownComplete(const EventCountdownComplete& e);

    Engine::Ref<BeeMovement> _movement;
    Engine::Ref<Pawlo> _target;
    float _time = 0;
    Engine::Vector3 _reposition;
    KilnFramework::Runtime::StateMachine<State> _stateMachine;
};

}  // namespace Game

ENGINE_ENUM_NAMES(Game::Bee::State, {Game::Bee::State::Idle, "Idle"}, {Game::Bee::State::Strike, "Strike"},
                  {Game::Bee::State::Bounce, "Bounce"}, {Game::Bee::State::Reposition, "Reposition"})
