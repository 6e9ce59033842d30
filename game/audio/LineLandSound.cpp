/*
 * Plays one landing sound per drop. The end of drawing arms the component, the first hit that is
 * fast enough plays the sound and disarms it, and a newly loaded level disarms it too, so an
 * unused arming does not carry over.
 */
#include "game/audio/LineLandSound.h"

#include "engine/physics/Collision2D.h"
#include "framework/core/events/StaticBus.h"
#include "framework/presentation/audio/AudioManager.h"
#include "game/audio/SoundFactory.h"

ENGINE_REGISTER_TYPE(Game::LineLandSound, "Game.LineLandSound")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void LineLandSound::Awake() {
    StaticBus<EventDrawComplete>::Subscribe({this, &LineLandSound::StaticBus_DrawComplete});
    StaticBus<EventLevelLoaded>::Subscribe({this, &LineLandSound::StaticBus_LevelLoaded});
}

void LineLandSound::OnDestroy() {
    StaticBus<EventDrawComplete>::Unsubscribe({this, &LineLandSound::StaticBus_DrawComplete});
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &LineLandSound::StaticBus_LevelLoaded});
}

void LineLandSound::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // A contact below the minimum speed leaves it armed: with a minimum of 1, a touch at 0.4 is
    // silent and a later hit at 2.5 still sounds.
    if (!_armed || collision.relativeVelocity().magnitude() < SoundFactory::lineLandMinSpeed()) return;
    _armed = false;
    KilnFramework::Runtime::AudioManager::Play(SoundFactory::sfxLineLand(), false);
}

}  // namespace Game
