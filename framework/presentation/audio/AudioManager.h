#pragma once
// The sound service: a persistent singleton (under "Singletons", across scene loads) that keeps
// a pool of AudioScript players and hands one out per sound.
//
//   AudioScript* music = AudioManager::PlayFadeIn(config, 1.5f, true);  // none without a clip
//   ...
//   if (music) music->FadeOut(0.5f);   // a loop plays until stopped or faded out
//
// The pool copies a hidden template player made when the manager is created; copies live under
// the manager and are never destroyed by it. The pool starts with room for 10 idle players and
// grows when more sounds play at once. Main thread.
#include <memory>
#include "engine/core/math/Vector.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/pools/ComponentPool.h"
#include "framework/core/singletons/SceneSingleton.h"
#include "framework/presentation/audio/AudioConfig.h"
#include "framework/presentation/audio/AudioScript.h"

namespace KilnFramework::Runtime {

class AudioManager : public SceneSingleton<AudioManager> {
public:
    static constexpr int InitialPoolCapacity = 10;

    // Plays `config` at the world position `pos` (the origin without one); answers the player,
    // or none when the config has no clip (or the application is quitting).
    static AudioScript* Play(const AudioConfig& config, Engine::Vector3 pos, bool loop);
    static AudioScript* Play(const AudioConfig& config, bool loop) { return Play(config, {}, loop); }
    // Settings assets hold optional configs: none plays nothing.
    static AudioScript* Play(const std::shared_ptr<AudioConfig>& config, bool loop) {
        return config ? Play(*config, loop) : nullptr;
    }
    // The same at the origin, rising from silence (AudioScript::PlayFadeIn).
    static AudioScript* PlayFadeIn(const AudioConfig& config, float fadeDuration, bool loop);
    // Hides the player and puts it back on the idle stack; a player already back is left alone,
    // so the pool never hands one player out twice.
    static void ReturnPool(AudioScript* player);

    void Awake() override;
    bool usesFrameHooks() const override { return false; }

    // Players made so far, and those idle in the pool (tests, diagnostics).
    int playerCount() const { return _pool ? _pool->CountAll() : 0; }
    int idleCount() const { return _pool ? _pool->CountInactive() : 0; }

    static void Reflect(Engine::TypeBuilder<AudioManager>& t) { t.Base<SceneSingleton<AudioManager>>(); }

private:
    // An enabled player from the pool, or none.
    static AudioScript* Take(const AudioConfig& config);

    std::unique_ptr<ComponentPool<AudioScript>> _pool;
    Engine::Ref<AudioScript> _template;
};

}  // namespace KilnFramework::Runtime
