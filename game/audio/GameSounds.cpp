/*
 * Turns game events from the static bus into sounds. Awake subscribes the handlers and starts the
 * music, and OnDestroy undoes both. One-shot sounds are played and forgotten, while the two loops,
 * music and bees, are kept in references so that they can be faded out later. The bees start when
 * a drawing is complete and end with the game, the next level load or this object.
 */
#include "game/audio/GameSounds.h"

#include "framework/core/events/StaticBus.h"
#include "framework/presentation/audio/AudioManager.h"
#include "game/audio/SoundFactory.h"

ENGINE_REGISTER_TYPE(Game::GameSounds, "Game.GameSounds")

namespace Game {

using KilnFramework::Runtime::AudioManager;
using KilnFramework::Runtime::AudioScript;
using KilnFramework::Runtime::StaticBus;

void GameSounds::Awake() {
    StaticBus<EventLevelLoaded>::Subscribe({this, &GameSounds::StaticBus_LevelLoaded});
    StaticBus<EventDrawLine>::Subscribe({this, &GameSounds::StaticBus_DrawLine});
    StaticBus<EventDrawComplete>::Subscribe({this, &GameSounds::StaticBus_DrawComplete});
    StaticBus<EventPawloDie>::Subscribe({this, &GameSounds::StaticBus_PawloDie});
    StaticBus<EventGameEnd>::Subscribe({this, &GameSounds::StaticBus_GameEnd});
    // Music is optional: without a clip _music stays empty, and fading it out later does nothing.
    if (const auto& music = SoundFactory::music())
        _music = AudioManager::PlayFadeIn(*music, SoundFactory::musicFadeInDuration(), true);
}

void GameSounds::OnDestroy() {
    // Each pair must match one subscribed in Awake; a handler left on the bus would be called on a
    // destroyed object.
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &GameSounds::StaticBus_LevelLoaded});
    StaticBus<EventDrawLine>::Unsubscribe({this, &GameSounds::StaticBus_DrawLine});
    StaticBus<EventDrawComplete>::Unsubscribe({this, &GameSounds::StaticBus_DrawComplete});
    StaticBus<EventPawloDie>::Unsubscribe({this, &GameSounds::StaticBus_PawloDie});
    StaticBus<EventGameEnd>::Unsubscribe({this, &GameSounds::StaticBus_GameEnd});
    FadeOut(_music, SoundFactory::musicFadeOutDuration());
    FadeOut(_bees, SoundFactory::beesFadeOutDuration());
}

// The reference is dropped at once rather than when the fade ends, so a repeated call does nothing
// and a new loop can start while the old one is still fading.
void GameSounds::FadeOut(Engine::Ref<AudioScript>& loop, float duration) {
    if (AudioScript* player = loop.get()) player->FadeOut(duration);
    loop.reset();
}

void GameSounds::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    _drawnSinceSound = 0;
    FadeOut(_bees, SoundFactory::beesFadeOutDuration());
}

void GameSounds::StaticBus_DrawLine(const EventDrawLine& e) {
    // With a sound distance of 1 and steps of 0.4, the total goes 0.4, 0.8, 1.2: the third step
    // plays the sound and the extra 0.2 is discarded.
    _drawnSinceSound += e.distance();
    if (_drawnSinceSound < SoundFactory::drawSoundDistance()) return;
    _drawnSinceSound = 0;
    AudioManager::Play(SoundFactory::sfxDraw(), false);
}

void GameSounds::StaticBus_DrawComplete(const EventDrawComplete&) {
    // A second completed drawing keeps the running loop instead of laying another over it.
    if (!_bees) _bees = AudioManager::Play(SoundFactory::sfxBees(), true);
}

void GameSounds::StaticBus_PawloDie(const EventPawloDie&) {
    AudioManager::Play(SoundFactory::sfxSting(), false);
}

void GameSounds::StaticBus_GameEnd(const EventGameEnd& e) {
    FadeOut(_bees, SoundFactory::beesFadeOutDuration());
    AudioManager::Play(e.isWin() ? SoundFactory::sfxWin() : SoundFactory::sfxLose(), false);
}

}  // namespace Game
