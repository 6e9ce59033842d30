/*
 * Pushes bodies along a stream of air, once per physics step. Enabled fans keep themselves in a
 * shared list that one registered system walks, calling Blow on each. Blow does nothing until the
 * draw-complete event has set _isRunning. It then gathers the bodies in the stream's box, skips
 * those that are sheltered or already fast enough, and turns the grip at each remaining body's
 * centre of mass into a force. The rotor is separate and turns per frame in Update.
 */
#include "game/elements/Fan.h"

#include <algorithm>
#include <cmath>
#include "engine/core/math/Quaternion.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "engine/physics/AreaQuery.h"
#include "engine/physics/Physics2D.h"
#include "framework/core/debug/KilnDebug.h"
#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::Fan, "Game.Fan")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using KilnFramework::Runtime::KilnDebug;
using KilnFramework::Runtime::StaticBus;

namespace {
// The lee test starts just off the mouth, outside the fan's own housing.
constexpr float MouthClearance = 0.02f;
// Development diagnostics: the stream's outline, and each push as an arrow along the stream whose
// length is the acceleration over this (about g: half a unit).
const Engine::Color StreamColour{0.6f, 0.85f, 1, 0.6f};
const Engine::Color PushColour{0.2f, 0.6f, 1, 1};
constexpr float ArrowPerAcceleration = 0.05f;

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

// The enabled fans, blown by one system right before the world step.
class FanSystem {
public:
    // A function-local static is built on first use, so the list exists whatever order the
    // program's static objects are initialised in.
    static std::vector<Fan*>& Fans() {
        static std::vector<Fan*> fans;
        return fans;
    }
    static void BlowAll() {
        for (Fan* fan : Fans()) fan->Blow();
    }
};

namespace {
// The constant exists for its initialiser, which registers the system once during static
// initialisation, however many fans there are.
const bool registered = [] {
    Engine::Runtime::AddSystem(Engine::Phase::Physics, -1, [] { FanSystem::BlowAll(); });
    return true;
}();
}  // namespace

void Fan::Awake() {
    StaticBus<EventDrawComplete>::Subscribe({this, &Fan::StaticBus_DrawComplete});
}

void Fan::OnEnable() {
    // A slot of 0 or more means the fan is already listed; a second entry would make it blow twice
    // per step.
    if (_slot >= 0) return;
    _slot = static_cast<int>(FanSystem::Fans().size());
    FanSystem::Fans().push_back(this);
}

// Removes in constant time by moving the last fan into the freed slot: with A, B, C listed,
// removing A leaves C, B, and C's slot becomes 0. When this fan is itself the last, it is assigned
// onto itself, so _slot may be set to -1 only at the end. This must not run during BlowAll's loop,
// because it changes the vector being walked.
void Fan::OnDisable() {
    auto& fans = FanSystem::Fans();
    if (_slot < 0) return;
    fans[static_cast<size_t>(_slot)] = fans.back();
    fans[static_cast<size_t>(_slot)]->_slot = _slot;
    fans.pop_back();
    _slot = -1;
}

void Fan::OnDestroy() {
    StaticBus<EventDrawComplete>::Unsubscribe({this, &Fan::StaticBus_DrawComplete});
}

void Fan::StaticBus_DrawComplete(const EventDrawComplete&) {
    _isRunning = true;
}

float Fan::GripAt(Vector2 point) const {
    if (!(_length > 0) || !(_width > 0)) return 0;
    Engine::Transform* t = transformCached();
    Vector2 along = point - Flat(t->position());
    float s = Vector2::Dot(along, Flat(t->up()));
    float side = Vector2::Dot(along, Flat(t->right()));
    if (s < 0 || s > _length || side < -_width / 2 || side > _width / 2) return 0;
    return _grip * (1 - (1 - _farShare) * s / _length);
}

// The ray starts at the mouth line directly below the body's centre and ends level with that
// centre, so a solid beyond the centre gives no shelter. A hit on the body itself does not count,
// while a hit on a collider without a rigidbody does.
bool Fan::InLee(Engine::Rigidbody2D& body, Vector2 centre) const {
    Engine::Transform* t = transformCached();
    Vector2 up = Flat(t->up());
    Vector2 mouth = Flat(t->position());
    float s = Vector2::Dot(centre - mouth, up);
    Vector2 from =
        mouth + Flat(t->right()) * Vector2::Dot(centre - mouth, Flat(t->right())) + up * MouthClearance;
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(from, up, s - MouthClearance, _shadowLayers);
    return hit && hit.rigidbody() != &body;
}

void Fan::Blow() {
    if (!_isRunning || !(_length > 0) || !(_width > 0)) return;
    Engine::Transform* t = transformCached();
    Vector2 up = Flat(t->up());
    Vector2 centre = Flat(t->position()) + up * (_length / 2);
    // The box's height lies along the stream, so an upward stream must give angle 0: atan2 yields
    // 90 degrees for it, hence the subtraction. A stream to the right gives -90.
    float angle = Engine::Mathf::Rad2Deg * std::atan2(up.y, up.x) - 90;
    Engine::AreaQuery::BodiesInBox(centre, {_width, _length}, angle, _layers, _inStream);
    const float dt = Engine::Time::fixedDeltaTime();
    for (Engine::Rigidbody2D* body : _inStream) {
        if (body->bodyType() != Engine::RigidbodyType2D::Dynamic) continue;
        // GripAt is 0 when this point lies outside the stream, so a body the box query returned
        // gets no push if its centre of mass is outside.
        Vector2 at = body->worldCenterOfMass();
        float gap = _windSpeed - Vector2::Dot(body->velocity(), up);
        if (!(gap > 0) || InLee(*body, at)) continue;
        // A force lasts one step: Δv = F·dt/m. A grip beyond one per step would overshoot.
        float dv = std::min(GripAt(at) * dt, 1.0f) * gap;
        // Multiplying by the mass makes the speed change the same for light and heavy bodies. With
        // grip 9.75, a step of 0.02 s and a gap of 6, the share is 0.195, dv is 1.17 and the force
        // is 58.5 times the mass.
        body->AddForce(up * (dv * body->mass() / dt));
        KILN_DEBUG(DrawRay(
            KilnDebug::Ray{Vector3(at.x, at.y, 0), Vector3(up.x, up.y, 0) * (dv / dt * ArrowPerAcceleration)},
            PushColour, dt));
    }
    DrawStream(centre, up);
}

// Drawn each physics step for as long as one step lasts, so the outline stays between steps.
void Fan::DrawStream(Vector2 centre, Vector2 up) const {
    if constexpr (!KilnDebug::enabled) return;
    Vector2 along = up * (_length / 2), across = Vector2(up.y, -up.x) * (_width / 2);
    // Listed in order around the box, so joining each corner to the next, and the last to the
    // first through % 4, gives a closed outline without diagonals.
    Vector2 corners[] = {centre - along - across, centre + along - across, centre + along + across,
                         centre - along + across};
    for (int i = 0; i < 4; ++i) {
        Vector2 a = corners[i], b = corners[(i + 1) % 4];
        KILN_DEBUG(DrawLine({a.x, a.y, 0}, {b.x, b.y, 0}, StreamColour, Engine::Time::fixedDeltaTime()));
    }
}

void Fan::Update() {
    // Multiplied on the right, the turn is about the rotor's own z axis. At 720 degrees per
    // second, a frame of 1/60 s adds 12 degrees.
    if (_isRunning && _rotor)
        _rotor->localRotation(_rotor->localRotation() *
                              Engine::Quaternion::Euler(0, 0, _rotorSpeed * Engine::Time::deltaTime()));
}

}  // namespace Game
