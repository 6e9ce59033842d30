/*
 * Drives a bee through a state machine stepped in FixedUpdate, with BeeMovement doing the steering
 * and the pushing. Strike lasts until a collision switches to Bounce; when the bounce time is
 * over, a line cast towards the dog chooses between striking again and flying round the drawn line
 * first. Bounce and Reposition share one timer, which each resets on entry. The end of the
 * countdown arrives over the static bus and stops both the body and the component.
 */
#include "game/bees/Bee.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/time/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/core/debug/KilnDebug.h"
#include "framework/core/events/StaticBus.h"
#include "framework/core/extensions/ListExtensions.h"
#include "game/data/ConfigFactory.h"
#include "game/dog/Pawlo.h"
#include "game/draw/Draw.h"

ENGINE_REGISTER_TYPE(Game::Bee, "Game.Bee")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

namespace {
// Close enough to the reposition point to strike again.
constexpr float ArrivalDistance = 0.2f;

// Development diagnostics: the heading in the colour of the state, how long it is drawn, and
// how long the brake's line-of-sight test stays on the screen.
constexpr float HeadingLength = 0.6f;
constexpr float SightShownFor = 0.5f;
Engine::Color StateColour(Bee::State state) {
    switch (state) {
        case Bee::State::Strike: return {1, 0.6f, 0, 1};
        case Bee::State::Bounce: return {1, 0.2f, 0.2f, 1};
        case Bee::State::Reposition: return {0.2f, 0.9f, 1, 1};
        case Bee::State::Idle: break;
    }
    return Engine::Color::white();
}
}  // namespace

void Bee::Awake() {
    _movement = GetComponent<BeeMovement>();
    _stateMachine.AddState(State::Strike, {this, &Bee::Nothing}, {this, &Bee::State_StrikeUpdate},
                           {this, &Bee::Nothing});
    _stateMachine.AddState(State::Bounce, {this, &Bee::State_BounceStart}, {this, &Bee::State_BounceUpdate},
                           {this, &Bee::Nothing});
    _stateMachine.AddState(State::Reposition, {this, &Bee::State_RepositionStart},
                           {this, &Bee::State_RepositionUpdate}, {this, &Bee::Nothing});
    _stateMachine.AddState(State::Idle);
    // Entered once the handlers above are registered, so the first physics step with a target
    // already chases.
    _stateMachine.ChangeState(State::Strike);
    StaticBus<EventCountdownComplete>::Subscribe({this, &Bee::StaticBus_CountdownComplete});
}

void Bee::Start() {
    // Every level has a dog; a bee without one has nothing to chase and stays put.
    auto& dogs = Pawlo::pawlos();
    // The dog is picked once and kept; no later step chooses another.
    if (!dogs.empty()) _target = KilnFramework::Runtime::ListExtensions::GetRandom(dogs);
}

// Must mirror the Subscribe in Awake, or the bus would keep a handler for a destroyed bee.
void Bee::OnDestroy() { StaticBus<EventCountdownComplete>::Unsubscribe({this, &Bee::StaticBus_CountdownComplete}); }

void Bee::FixedUpdate() {
    // Advances in Strike as well, where nothing resets it, so phaseTime() there still counts from
    // the last Bounce or Reposition entry.
    _time += Engine::Time::fixedDeltaTime();
    if (!_target) return;
    _stateMachine.Update();
    DrawDiagnostics();
}

// Drawn each physics step for as long as one step lasts, so the shapes stay on the screen
// between steps.
void Bee::DrawDiagnostics() const {
    using KilnFramework::Runtime::KilnDebug;
    if constexpr (!KilnDebug::enabled) return;
    const float step = Engine::Time::fixedDeltaTime();
    const Engine::Color colour = StateColour(state());
    KILN_DEBUG(DrawRay(KilnDebug::Ray{position(), _movement->heading() * HeadingLength}, colour, step));
    if (state() == State::Reposition) {
        KILN_DEBUG(DrawLine(position(), _reposition, colour, step));
        KILN_DEBUG(DrawCircle(_reposition, ArrivalDistance, 45, colour, step));
    }
}

// Without a dog the bee's own position stands in, so callers need no null check.
Vector3 Bee::TargetPosition() const { return _target ? _target->position() : position(); }

void Bee::State_StrikeUpdate() {
    Vector3 target = TargetPosition();
    // Turn first: MoveTo ignores its argument and flies along the current heading. As LookAt
    // limits the turn per step, the bee flies a curve towards a dog that is off to its side.
    _movement->LookAt(target);
    _movement->MoveTo(target);
}

void Bee::State_BounceStart() { _time = 0; }

void Bee::State_BounceUpdate() {
    Vector3 target = TargetPosition();
    _movement->LookAt(target);
    // Scales the velocity down a little each step, so the push from the collision fades while the
    // bee is already turning back to the dog.
    _movement->BounceDrag();
    if (_time > ConfigFactory::beeBounceDuration()) {
        Vector3 p = position();
        // Only layers in the detection mask count as blocking; the cast runs from the bee's centre
        // to the dog's.
        bool blocked = static_cast<bool>(
            Engine::Physics2D::Linecast({p.x, p.y}, {target.x, target.y}, ConfigFactory::beeDetectLayermask()));
        KILN_DEBUG(DrawLine(p, target, blocked ? StateColour(State::Bounce) : Engine::Color{0.3f, 1, 0.3f, 1},
                            SightShownFor));
        // A completed drag may have stored no point: with no line to go round, strike again.
        _stateMachine.ChangeState(blocked && LineHasPoints() ? State::Reposition : State::Strike);
    }
}

void Bee::State_RepositionStart() {
    // The point is chosen once per entry and stays fixed while the bee flies to it, even if the
    // dog moves.
    _reposition = GetRepositionPoint();
    _reposition.z = 0;
    _time = 0;
}

void Bee::State_RepositionUpdate() {
    _movement->LookAt(_reposition);
    _movement->MoveTo(_reposition);
    // The time limit is the way out when the point can't be reached, for instance because
    // something stands in front of it.
    if (Vector3::Distance(position(), _reposition) < ArrivalDistance || _time > ConfigFactory::beeRepositionMaxDuration())
        _stateMachine.ChangeState(State::Strike);
}

// Guards the entry to Reposition: GetRepositionPoint uses the Draw instance and its line without
// checking them.
bool Bee::LineHasPoints() const {
    Draw* draw = Draw::hasInstance() ? Draw::instance() : nullptr;
    return draw && draw->line() && !draw->line()->positions().empty();
}

// Takes a random point of the line and moves it one unit further from the dog, so the bee aims
// beyond the line. With the dog at (0, 0) and a line point (3, 4), the distance is 5 and the
// result (3.6, 4.8). A point practically on the dog is used as it is, which avoids dividing by
// zero.
Vector3 Bee::GetRepositionPoint() const {
    Vector3 p = Draw::instance()->line()->GetRandomPoint();
    Vector3 d = p - TargetPosition();
    float m = d.magnitude();
    Vector3 r = m > 0.00001f ? p + d / m : p;
    r.z = 0;
    return r;
}

// Tells the object that was hit first, then brakes, whatever it was. The push away from the dog
// comes only when the contact lies nearer the dog than the bee's centre does. For a bee 2.0 from
// the dog, a contact at 1.7 throws it back, while one at 2.3, from behind, leaves just the drag.
void Bee::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (Engine::Collider2D* other = collision.collider())
        if (auto* c = FindCollidable<IBeeCollidable>(other->sceneObject())) c->OnBeeContact(*this);
    _stateMachine.ChangeState(State::Bounce);
    if (!_target || collision.contactCount() == 0) return;
    Vector2 c = collision.GetContact(0).point;
    Vector3 target = TargetPosition();
    Vector3 p = position();
    float contactToTarget = Vector2::Distance(c, {target.x, target.y});
    float beeToTarget = Vector2::Distance({p.x, p.y}, {target.x, target.y});
    if (contactToTarget < beeToTarget) _movement->Bounce(target);
}

// Disabling the component ends the steering but would leave the body coasting, so Stop first
// clears its velocity and makes it kinematic.
void Bee::StaticBus_CountdownComplete(const EventCountdownComplete&) {
    if (_movement) _movement->Stop();
    enabled(false);
}

// Deactivates the scene object rather than destroying it.
void Bee::Kill() { sceneObjectCached()->SetActive(false); }

// Overlapping a dog's trigger does nothing; the sting needs a real contact.
void Bee::OnPawloTrigger(Pawlo&) {}
void Bee::OnPawloContact(Pawlo& pawlo) { pawlo.KillSting(); }

}  // namespace Game
