/*
 * Holds a physics body still from Awake until EventDrawComplete hands it over to the simulation.
 */
#include "game/props/HeldProp.h"

#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::HeldProp, "Game.HeldProp")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void HeldProp::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    if (_rigidbody) {
        // A kinematic body ignores forces but still moves by its velocity, so both velocities are
        // cleared or the prop could drift while waiting.
        _rigidbody->velocity({0, 0});
        _rigidbody->angularVelocity(0);
        _rigidbody->bodyType(Engine::RigidbodyType2D::Kinematic);
    }
    StaticBus<EventDrawComplete>::Subscribe({this, &HeldProp::StaticBus_DrawComplete});
}

void HeldProp::OnDestroy() {
    StaticBus<EventDrawComplete>::Unsubscribe({this, &HeldProp::StaticBus_DrawComplete});
}

void HeldProp::StaticBus_DrawComplete(const EventDrawComplete&) {
    // The body is optional; without one the event has no effect.
    if (_rigidbody) _rigidbody->bodyType(Engine::RigidbodyType2D::Dynamic);
}

}  // namespace Game
