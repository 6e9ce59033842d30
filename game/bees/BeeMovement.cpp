#include "game/bees/BeeMovement.h"

#include <cmath>
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/time/Time.h"
#include "game/data/ConfigFactory.h"

ENGINE_REGISTER_TYPE(Game::BeeMovement, "Game.BeeMovement")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

void BeeMovement::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
}

Vector3 BeeMovement::heading() const {
    return _rendererTransform ? _rendererTransform->up() : transform()->up();
}

void BeeMovement::LookAt(Vector3 targetPosition) {
    Engine::Transform* t = _rendererTransform ? _rendererTransform.get() : transform();
    Vector3 up = t->up();
    Vector3 toTarget = targetPosition - t->position();
    if (Vector2(toTarget.x, toTarget.y).sqrMagnitude() < 1e-12f) return;
    // The bee turns about z, in the screen plane. A rotate-towards in 3D picks an axis of its own
    // for a target straight behind and tips the heading out of the plane, where the flight along
    // its x and y slows to a stop.
    float heading = std::atan2(up.y, up.x);
    float turn = std::remainder(std::atan2(toTarget.y, toTarget.x) - heading, 2 * Engine::Mathf::PI);
    float maxRadians = ConfigFactory::beeRotateSpeed() * Engine::Time::fixedDeltaTime();
    heading += Engine::Mathf::Clamp(turn, -maxRadians, maxRadians);
    // The z angle that turns the picture's up axis (0, 1) onto that heading.
    t->rotation(Engine::Quaternion::EulerZ(heading * Engine::Mathf::Rad2Deg - 90));
}

void BeeMovement::MoveTo(Vector3) {
    if (!_rigidbody) return;
    Vector3 h = heading();
    _rigidbody->velocity(Vector2(h.x, h.y) * ConfigFactory::beeSpeed() * _speedScale);
}

void BeeMovement::Bounce(Vector3 targetPosition) {
    if (!_rigidbody) return;
    _rigidbody->velocity({0, 0});
    Vector3 away = position() - targetPosition;
    float d = away.magnitude();
    Vector3 dir = d > 0.00001f ? away / d : Vector3{};
    _rigidbody->AddForce(Vector2(dir.x, dir.y) * ConfigFactory::beeBounceForce(), Engine::ForceMode2D::Force);
}

void BeeMovement::BounceDrag() {
    if (!_rigidbody) return;
    _rigidbody->angularVelocity(0);
    float t =
        Engine::Mathf::Clamp(ConfigFactory::beeBounceDrag() * Engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    _rigidbody->velocity(_rigidbody->velocity() * (1.0f - t));
}

void BeeMovement::Stop() {
    if (!_rigidbody) return;
    _rigidbody->velocity({0, 0});
    _rigidbody->angularVelocity(0);
    _rigidbody->bodyType(Engine::RigidbodyType2D::Kinematic);
}

}  // namespace Game
