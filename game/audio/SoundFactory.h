#pragma once
// The game scene's sounds, authored in content/resources/Settings/Game.SoundFactory.json: the
// music loop and the effects of a play, with the few timings and thresholds that go with them
// (the result popup's coins and the buttons' clicks carry their own configs). A missing asset
// answers no sounds (and the default timings), so the game plays silently. Play a config through
// the audio service:
//   KilnFramework::Runtime::AudioManager::Play(Game::SoundFactory::sfxSting(), false);
// Main thread.
#include <memory>
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/SettingsAssetSingleton.h"
#include "framework/presentation/audio/AudioConfig.h"

namespace Game {

class SoundFactory : public KilnFramework::Runtime::SettingsAssetSingleton<SoundFactory> {
public:
    using Config = std::shared_ptr<KilnFramework::Runtime::AudioConfig>;

    static const Config& music() { return asset()._music; }
    static float musicFadeInDuration() { return asset()._musicFadeInDuration; }
    static float musicFadeOutDuration() { return asset()._musicFadeOutDuration; }
    // Played each time this much line (world units) has been drawn.
    static const Config& sfxDraw() { return asset()._sfxDraw; }
    static float drawSoundDistance() { return asset()._drawSoundDistance; }
    // The dropped line's first landing, when it hits at least this fast (units per second).
    static const Config& sfxLineLand() { return asset()._sfxLineLand; }
    static float lineLandMinSpeed() { return asset()._lineLandMinSpeed; }
    // The swarm, looping from the line's drop (when the hives start) to the end of the play.
    static const Config& sfxBees() { return asset()._sfxBees; }
    static float beesFadeOutDuration() { return asset()._beesFadeOutDuration; }
    static const Config& sfxSting() { return asset()._sfxSting; }
    static const Config& sfxWin() { return asset()._sfxWin; }
    static const Config& sfxLose() { return asset()._sfxLose; }

    static void Reflect(Engine::TypeBuilder<SoundFactory>& t);

private:
    static const SoundFactory& asset();

    Config _music;
    float _musicFadeInDuration = 1;
    float _musicFadeOutDuration = 0.5f;
    Config _sfxDraw;
    float _drawSoundDistance = 0.5f;
    Config _sfxLineLand;
    float _lineLandMinSpeed = 1;
    Config _sfxBees;
    float _beesFadeOutDuration = 0.5f;
    Config _sfxSting;
    Config _sfxWin;
    Config _sfxLose;
};

}  // namespace Game
