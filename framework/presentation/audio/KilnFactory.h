#pragma once
// The framework's settings asset (content/resources/Settings/KilnFramework.Runtime.KilnFactory.json):
// the scene-transition timings and template used by the scene loader, and the button-click
// sound. Without the asset the static properties answer the defaults below and no template or
// click sound. Loaded once by SettingsAssetSingleton and owned by Resources. Main thread.
#include <memory>
#include "engine/core/objects/Object.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/SettingsAssetSingleton.h"
#include "framework/presentation/audio/AudioConfig.h"

namespace KilnFramework::Runtime {

class KilnFactory : public SettingsAssetSingleton<KilnFactory> {
public:
    // Seconds.
    static float sceneTransitionFadeInDuration() { return asset()._sceneTransitionFadeInDuration; }
    static float sceneTransitionLoadDuration() { return asset()._sceneTransitionLoadDuration; }
    static float sceneTransitionFadeOutDuration() { return asset()._sceneTransitionFadeOutDuration; }
    static Engine::SceneObject* sceneTransitionTemplate() { return asset()._sceneTransitionTemplate.get(); }
    static const std::shared_ptr<AudioConfig>& sfxButtonClick() { return asset()._sfxButtonClick; }

    static void Reflect(Engine::TypeBuilder<KilnFactory>& t);

private:
    static const KilnFactory& asset();

    float _sceneTransitionFadeInDuration = 0.2f;
    float _sceneTransitionLoadDuration = 0.1f;
    float _sceneTransitionFadeOutDuration = 0.2f;
    Engine::Ref<Engine::SceneObject> _sceneTransitionTemplate;
    std::shared_ptr<AudioConfig> _sfxButtonClick;
};

}  // namespace KilnFramework::Runtime
