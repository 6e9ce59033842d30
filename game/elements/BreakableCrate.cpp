/*
 * Turns a hard collision into a single break. The collision callback has ImpactOf measure the blow
 * and hands over to Break when it reaches the threshold. Break is public, so a caller can also
 * break the crate without a contact, and the _isBroken flag lets only the first call do anything.
 * The pieces are then on their own: nothing here follows them except one delayed call that
 * destroys them.
 */
#include "game/elements/BreakableCrate.h"

#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(Game::BreakableCrate, "Game.BreakableCrate")

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// Pieces fly outward and a little up, as from a burst.
constexpr float ScatterLift = 0.5f;

bool IsDynamic(const Engine::Rigidbody2D* body) {
    return body && body->bodyType() == Engine::RigidbodyType2D::Dynamic;
}
}  // namespace

void BreakableCrate::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
}

float BreakableCrate::ImpactOf(const Engine::Collision2D& collision) const {
    if (collision.contactCount() == 0) return 0;
    // The normal points from the other side toward this crate, so a closing speed is positive.
    float closing = Vector2::Dot(collision.relativeVelocity(), collision.GetContact(0).normal);
    // Written as a negation so that a NaN speed gives no impact either.
    if (!(closing > 0)) return 0;
    Engine::Rigidbody2D* own = _rigidbody.get();
    Engine::Rigidbody2D* other = collision.rigidbody();
    bool ownMoves = IsDynamic(own), otherMoves = IsDynamic(other);
    float reduced = 0;  // two immovable sides cannot strike each other
    // With both masses 2 and a closing speed of 3, the reduced mass is 1 and the impact 3, below
    // the default threshold of 4. The same crate hitting static ground counts its whole mass: 2 *
    // 3 = 6, which breaks it.
    if (ownMoves && otherMoves)
        reduced = own->mass() * other->mass() / (own->mass() + other->mass());
    else if (ownMoves)
        reduced = own->mass();
    else if (otherMoves)
        reduced = other->mass();
    return reduced * closing;
}

void BreakableCrate::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!_isBroken && ImpactOf(collision) >= _breakImpulse) Break();
}

void BreakableCrate::Break() {
    if (_isBroken) return;
    _isBroken = true;
    Engine::SceneObject* crate = sceneObjectCached();
    Vector3 centre = position();
    Vector2 velocity = _rigidbody ? _rigidbody->velocity() : Vector2{};
    crate->SetActive(false);
    Engine::Transform* pieces = _pieces.get();
    if (!pieces) return;
    // The pieces must leave the crate before they are activated, because children of an inactive
    // object stay inactive themselves.
    pieces->SetParent(transformCached()->parent(), true);
    pieces->sceneObject()->SetActive(true);
    std::vector<Engine::Rigidbody2D*> bodies;
    pieces->sceneObject()->GetComponentsInChildren(bodies);
    for (Engine::Rigidbody2D* piece : bodies) {
        Vector3 out = piece->transform()->position() - centre;
        Vector2 dir = Vector2(out.x, out.y).normalized();
        // For a resting crate at the default speed, a piece directly to the right gets (1, 0.5) *
        // 2.5 = (2.5, 1.25).
        piece->velocity(velocity + (dir + Vector2{0, ScatterLift}) * _scatterSpeed);
    }
    // The callback holds a Ref, since the pieces may be destroyed before the delay is over; it
    // then does nothing.
    Engine::Ref<Engine::SceneObject> gone(pieces->sceneObject());
    Engine::Tweens::DelayedCall(
        _piecesLifetime,
        [gone] {
            if (gone) Engine::Object::Destroy(gone.get());
        },
        false);  // game time: a paused play keeps its pieces
}

}  // namespace Game
