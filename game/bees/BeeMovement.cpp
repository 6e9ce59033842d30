#include "game/bees/BeeMovement.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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
    Vector3 toTarget = targetPosition - t->position();
    float maxRadians = ConfigFactory::beeRotateSpeed() * Engine::Time::fixedDeltaTime();
    t->up(Vector3::RotateTowards(t->up(), toTarget, maxRadians, 0));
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
