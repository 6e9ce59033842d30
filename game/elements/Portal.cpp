/*
 * Carries a dynamic body from one portal to another. The trigger callback filters by body type and
 * layer, then Send does the whole transfer in one call: it computes the turn between the two
 * facings, applies it to velocity and rotation, and places the body in front of the exit. Both
 * portals then note the passage in their own lists, which Send consults before moving anything.
 */
#include "game/elements/Portal.h"

#include <algorithm>
#include <cmath>
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/time/Time.h"
#include "engine/physics/Collider2D.h"

ENGINE_REGISTER_TYPE(Game::Portal, "Game.Portal")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x);
}

Vector2 Turned(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void Portal::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || body->bodyType() != Engine::RigidbodyType2D::Dynamic) return;
    if (!_layers.Contains(body->sceneObject()->layer())) return;
    Send(*body);
}

bool Portal::RecentlyPassed(const Engine::Rigidbody2D& body) {
    float now = Engine::Time::time();
    // Clears expired entries and those whose body is gone before searching, so a match below is
    // always a passage still in force.
    std::erase_if(_passages, [now](const Passage& p) { return !p.body || p.until <= now; });
    return std::any_of(_passages.begin(), _passages.end(),
                       [&](const Passage& p) { return p.body.get() == &body; });
}

void Portal::Remember(Engine::Rigidbody2D& body, float until) {
    _passages.push_back({&body, until});
}

bool Portal::Send(Engine::Rigidbody2D& body) {
    Portal* exit = _exit.get();
    if (!exit || exit == this || RecentlyPassed(body)) return false;
    Vector2 in = Flat(transformCached()->up());
    Vector2 out = Flat(exit->transformCached()->up());
    // Entering a portal facing up (90 degrees) with the exit facing right (0) gives 0 - 90 + 180 =
    // 90 degrees, so a fall of (0, -5) becomes (5, 0).
    float turn = AngleOf(out) - AngleOf(in) + Engine::Mathf::PI;

    Vector2 velocity = Turned(body.velocity(), turn);
    float outward = Vector2::Dot(velocity, out);
    // Adds only the shortfall along the facing, leaving sideways motion alone: 0.4 outward with a
    // minimum of 1 gains 0.6.
    if (outward < _minExitSpeed) velocity += out * (_minExitSpeed - outward);
    Vector3 e = exit->position();
    Vector2 at = Vector2(e.x, e.y) + out * _exitDistance;
    float angle = body.rotation() + turn * Engine::Mathf::Rad2Deg;

    // The transform and the body together: what is drawn and what is queried agree at once.
    Engine::Transform* t = body.transform();
    t->position({at.x, at.y, t->position().z});
    t->rotation(Engine::Quaternion::Euler(0, 0, angle));
    body.position(at);
    body.rotation(angle);
    body.velocity(velocity);

    float until = Engine::Time::time() + _cooldown;
    Remember(body, until);
    // The exit must remember the body too, or touching its trigger on arrival could send it
    // straight back when the exit leads here.
    exit->Remember(body, until);
    ++_sent;
    return true;
}

}  // namespace Game
