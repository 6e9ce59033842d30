/*
 * Hands out pooled players: both play calls go through Take, which checks the clip and the manager
 * before drawing a player, then configure and start it. The player later comes back through
 * ReturnPool, called from its own Stop. The pool and template exist only once Awake has run on the
 * surviving singleton.
 */
#include "framework/presentation/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::AudioManager, "KilnFramework.Runtime.AudioManager")

namespace KilnFramework::Runtime {

void AudioManager::Awake() {
    SceneSingleton::Awake();
    if (instance() != this) return;  // a second manager: its object is being destroyed
    // The source is added before the script because AudioScript looks it up on the same object.
    Engine::SceneObject* object = Engine::SceneObject::Create(Engine::TypeRegistry::NameOf<AudioScript>());
    // Pooled players start when asked to, never on being shown.
    object->AddComponent<Engine::AudioSource>()->playOnAwake(false);
    _template = object->AddComponent<AudioScript>();
    _pool = std::make_unique<ComponentPool<AudioScript>>(_template.get(), InitialPoolCapacity);
    object->SetActive(false);
}

AudioScript* AudioManager::Take(const AudioConfig& config) {
    // Checked before the pool is touched, so a config without a clip never takes a player.
    if (!config.Clip()) return nullptr;
    AudioManager* manager = instance();
    if (!manager || !manager->_pool || !manager->_template) return nullptr;
    AudioScript* player = manager->_pool->Get();
    if (player) player->enabled(true);
    return player;
}

AudioScript* AudioManager::Play(const AudioConfig& config, Engine::Vector3 pos, bool loop) {
    AudioScript* player = Take(config);
    if (!player) return nullptr;
    player->Play(config, loop);
    player->transformCached()->position(pos);
    return player;
}

AudioScript* AudioManager::PlayFadeIn(const AudioConfig& config, float fadeDuration, bool loop) {
    AudioScript* player = Take(config);
    if (!player) return nullptr;
    // A reused player still stands where its last sound put it.
    player->transformCached()->position({});
    player->PlayFadeIn(config, fadeDuration, loop);
    return player;
}

void AudioManager::ReturnPool(AudioScript* player) {
    // An inactive object marks a player that is already back, so a second Stop ends here.
    if (!Engine::IsAlive(player) || !player->sceneObject()->activeSelf()) return;
    AudioManager* manager = instance();
    if (!manager || !manager->_pool) return;
    manager->_pool->Release(player);
}

}  // namespace KilnFramework::Runtime
