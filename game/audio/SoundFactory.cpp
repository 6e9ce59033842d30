/*
 * Ties the sound settings to their field names for reflection and gives the static getters an
 * object to read from, with or without a loaded asset.
 */
#include "game/audio/SoundFactory.h"

ENGINE_REGISTER_TYPE(Game::SoundFactory, "Game.SoundFactory")

namespace Game {

void SoundFactory::Reflect(Engine::TypeBuilder<SoundFactory>& t) {
    t.Field("_music", &SoundFactory::_music)
        .Field("_musicFadeInDuration", &SoundFactory::_musicFadeInDuration)
        .Field("_musicFadeOutDuration", &SoundFactory::_musicFadeOutDuration)
        .Field("_sfxDraw", &SoundFactory::_sfxDraw)
        .Field("_drawSoundDistance", &SoundFactory::_drawSoundDistance)
        .Field("_sfxLineLand", &SoundFactory::_sfxLineLand)
        .Field("_lineLandMinSpeed", &SoundFactory::_lineLandMinSpeed)
        .Field("_sfxBees", &SoundFactory::_sfxBees)
        .Field("_beesFadeOutDuration", &SoundFactory::_beesFadeOutDuration)
        .Field("_sfxSting", &SoundFactory::_sfxSting)
        .Field("_sfxWin", &SoundFactory::_sfxWin)
        .Field("_sfxLose", &SoundFactory::_sfxLose);
}

const SoundFactory& SoundFactory::asset() {
    if (const SoundFactory* loaded = instance()) return *loaded;
    // Built on first need and kept until the program exits, because the getters hand out
    // references into it. Its configs are null pointers and its timings the header's defaults.
    static const SoundFactory silent;
    return silent;
}

}  // namespace Game
