/*
 * Ties each tuning field to a text name and registers the class, so that the authored settings can
 * fill the private values that the static getters return.
 */
#include "game/data/ConfigFactory.h"

namespace Game {

void ConfigFactory::Reflect(Engine::TypeBuilder<ConfigFactory>& t) {
    // A new tuning field needs an entry here as well as its getter: one left out keeps its zero
    // initialiser even when the asset is found.
    t.Field("_beeMoveSpeed", &ConfigFactory::_beeMoveSpeed)
        .Field("_beeRotateSpeed", &ConfigFactory::_beeRotateSpeed)
        .Field("_beeBounceDuration", &ConfigFactory::_beeBounceDuration)
        .Field("_beeBounceForce", &ConfigFactory::_beeBounceForce)
        .Field("_beeBounceDrag", &ConfigFactory::_beeBounceDrag)
        .Field("_beeDetectLayermask", &ConfigFactory::_beeDetectLayermask)
        .Field("_beeRepositionMaxDuration", &ConfigFactory::_beeRepositionMaxDuration)
        .Field("_countdownDuration", &ConfigFactory::_countdownDuration)
        .Field("_gameCompleteDelay", &ConfigFactory::_gameCompleteDelay)
        .Field("_gameLoseReloadDelay", &ConfigFactory::_gameLoseReloadDelay)
        .Field("_levelCompleteRewardCount", &ConfigFactory::_levelCompleteRewardCount);
}

}  // namespace Game

// The registered name matches the settings asset's file name without its extension, so the two
// change together.
ENGINE_REGISTER_TYPE(Game::ConfigFactory, "Game.ConfigFactory")
