#pragma once
// The game's tuning values, authored in content/resources/Settings/Game.ConfigFactory.json and
// read through static properties. Until the asset is found every property reads 0 (an empty
// mask), as no code gives these fields a value. Main thread.
#include "engine/core/objects/Layers.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/SettingsAssetSingleton.h"

namespace Game {

class ConfigFactory : public KilnFramework::Runtime::SettingsAssetSingleton<ConfigFactory> {
public:
    static float beeSpeed() { return Get()._beeMoveSpeed; }                // units per second
    static float beeRotateSpeed() { return Get()._beeRotateSpeed; }        // radians per second
    static float beeBounceDuration() { return Get()._beeBounceDuration; }  // seconds
    static float beeBounceForce() { return Get()._beeBounceForce; }
    static float beeBounceDrag() { return Get()._beeBounceDrag; }  // per second
    static Engine::LayerMask beeDetectLayermask() { return Get()._beeDetectLayermask; }
    static float beeRepositionMaxDuration() { return Get()._beeRepositionMaxDuration; }  // seconds
    static float countdownDuration() { return Get()._countdownDuration; }                // seconds
    static float gameCompleteDelay() { return Get()._gameCompleteDelay; }                // seconds
    static float gameLoseReloadDelay() { return Get()._gameLoseReloadDelay; }            // seconds
    static int levelCompleteRewardCount() { return Get()._levelCompleteRewardCount; }    // coins

    static void Reflect(Engine::TypeBuilder<ConfigFactory>& t);

private:
    // A missing asset (reported once by Resources) reads as the fields' zero values. Inline: the
    // bees read their tuning several times a physics step.
    static const ConfigFactory& Get() {
        static const ConfigFactory empty;
        const ConfigFactory* asset = instance();
        return asset ? *asset : empty;
    }

    float _beeMoveSpeed = 0;
    float _beeRotateSpeed = 0;
    float _beeBounceDuration = 0;
    float _beeBounceForce = 0;
    float _beeBounceDrag = 0;
    Engine::LayerMask _beeDetectLayermask;
    float _beeRepositionMaxDuration = 0;
    float _countdownDuration = 0;
    float _gameCompleteDelay = 0;
    float _gameLoseReloadDelay = 0;
    int _levelCompleteRewardCount = 0;
};

}  // namespace Game
