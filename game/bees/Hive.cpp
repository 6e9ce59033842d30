/*
 * Turns the end of drawing into a timed run of spawns: the bus event builds a tween sequence that
 * alternates a wait with a SpawnBee call.
 */
#include "game/bees/Hive.h"

#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::Hive, "Game.Hive")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void Hive::Awake() {
    if (position().x < 0 && _renderer) _renderer->flipX(true);
    StaticBus<EventDrawComplete>::Subscribe({this, &Hive::StaticBus_DrawComplete});
}

void Hive::OnDestroy() {
    // The queued callbacks capture this, so the sequence must not outlive the hive.
    _sequence.Kill();
    StaticBus<EventDrawComplete>::Unsubscribe({this, &Hive::StaticBus_DrawComplete});
}

void Hive::StaticBus_DrawComplete(const EventDrawComplete&) {
    _sequence.Kill();
    _sequence = Engine::Tweens::MakeSequence();
    for (int i = 0; i < _count; ++i) {
        // The wait precedes its spawn: with the defaults 1 and 3, bees appear at 1, 2 and 3
        // seconds, none at the release itself.
        _sequence.AppendInterval(_spawnRate);
        _sequence.AppendCallback([this] { SpawnBee(); });
    }
    _sequence.Play();
}

void Hive::SpawnBee() {
    if (!_beeTemplate) return;
    Engine::Instantiate(_beeTemplate.get(), transformCached(), false);
    ++_spawned;
}

}  // namespace Game
