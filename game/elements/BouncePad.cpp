#include "game/elements/BouncePad.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_TYPE(Game::BouncePad, "Game.BouncePad")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// A contact counts as a landing on the top face when its normal is within about 45 degrees of the
// pad's up axis.
constexpr float TopFaceCosine = 0.7f;
// The spring's squash: how far it flattens and how long it takes to spring back.
constexpr float SquashScale = 0.55f;
constexpr float SpringBack = 0.25f;
}  // namespace

void BouncePad::Awake() {
    if (_spring) _restScale = _spring->localScale();
}

void BouncePad::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::Rigidbody2D* body = collision.rigidbody();
    if (!body || body->bodyType() != Engine::RigidbodyType2D::Dynamic || collision.contactCount() == 0)
        return;
    if (!_layers.Contains(body->sceneObject()->layer())) return;
    Vector3 up3 = transformCached()->up();
    Vector2 up{up3.x, up3.y};
    // The normal points from the other body toward the pad: down, for a body on top.
    const Vector2 normal = collision.GetContact(0).normal;
    if (-Vector2::Dot(normal, up) < TopFaceCosine) return;
    // Set down gently (the line drawn on the pad, a body slid onto it): it stays.
    if (Vector2::Dot(collision.relativeVelocity(), normal) < _restSpeed) return;
    // A body already leaving faster (a second shape of it touching in the same step) stays as it is.
    Vector2 v = body->velocity();
    if (Vector2::Dot(v, up) >= _launchSpeed) return;
    body->velocity(v - up * Vector2::Dot(v, up) + up * _launchSpeed);
    ++_launches;
    if (_spring) {
        _squash.Kill();
        _spring->localScale({_restScale.x, _restScale.y * SquashScale, _restScale.z});
        _squash = Engine::TransformTweens::Scale(_spring.get(), _restScale, SpringBack)
                      .SetEase(Engine::Ease::OutElastic);
    }
}

void BouncePad::OnDestroy() {
    _squash.Kill();
}

}  // namespace Game
