/*
 * Drives a dog through waiting, release and the end of the countdown, with bus events as the
 * triggers. Contacts are passed to the touched object's IPawloCollidable component, which decides
 * their effect. The Kill methods all end in Die, where _isKilled guards the announcement. Awake
 * and OnDestroy must stay paired, or the dog list and the bus would keep pointers to a destroyed
 * dog.
 */
#include "game/dog/Pawlo.h"

#include <algorithm>
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "framework/core/events/StaticBus.h"
#include "game/dog/Collidables.h"

ENGINE_REGISTER_TYPE(Game::Pawlo, "Game.Pawlo")

namespace Game {

using KilnFramework::Runtime::StaticBus;

std::vector<Pawlo*>& Pawlo::pawlos() {
    static std::vector<Pawlo*> list;
    return list;
}

void Pawlo::Awake() {
    pawlos().push_back(this);
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    _animation = GetComponent<PawloAnimation>();
    StaticBus<EventDrawComplete>::Subscribe({this, &Pawlo::StaticBus_DrawComplete});
    StaticBus<EventCountdownComplete>::Subscribe({this, &Pawlo::StaticBus_CountdownComplete});
}

void Pawlo::Start() { StopRigidbody(); }

void Pawlo::OnDestroy() {
    std::erase(pawlos(), this);
    StaticBus<EventDrawComplete>::Unsubscribe({this, &Pawlo::StaticBus_DrawComplete});
    StaticBus<EventCountdownComplete>::Unsubscribe({this, &Pawlo::StaticBus_CountdownComplete});
}

void Pawlo::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::Collider2D* other = collision.collider();
    if (!other) return;
    if (auto* c = FindCollidable<IPawloCollidable>(other->sceneObject())) c->OnPawloContact(*this);
}

void Pawlo::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (auto* c = FindCollidable<IPawloCollidable>(other.sceneObject())) c->OnPawloTrigger(*this);
}

void Pawlo::StaticBus_DrawComplete(const EventDrawComplete&) {
    if (_rigidbody) _rigidbody->bodyType(Engine::RigidbodyType2D::Dynamic);
    if (_idleMotion) _idleMotion->Tween().Rewind();
    if (_animation) _animation->PlayIdle();
}

void Pawlo::StaticBus_CountdownComplete(const EventCountdownComplete&) {
    StopRigidbody();
    // A dead dog is frozen as well but keeps its current picture.
    if (!_isKilled && _animation) _animation->PlayWin();
}

void Pawlo::StopRigidbody() {
    if (!_rigidbody) return;
    // Both velocities are cleared because a kinematic body ignores forces yet still moves at the
    // velocity it holds.
    _rigidbody->angularVelocity(0);
    _rigidbody->velocity({0, 0});
    _rigidbody->bodyType(Engine::RigidbodyType2D::Kinematic);
}

void Pawlo::Die(bool playClip) {
    if (_isKilled) return;
    // Set before the post, so a handler that kills the same dog again returns at the check above.
    _isKilled = true;
    if (playClip && _animation) _animation->PlayDie();
    StaticBus<EventPawloDie>::Post();
}

void Pawlo::KillSting() { Die(true); }
void Pawlo::KillDrown() { Die(true); }

void Pawlo::KillSpike() {
    // Gone from view at once, also when already dead; no death clip.
    sceneObjectCached()->SetActive(false);
    // For a dog that is already dead this returns at once, so no second EventPawloDie goes out.
    Die(false);
}

}  // namespace Game
