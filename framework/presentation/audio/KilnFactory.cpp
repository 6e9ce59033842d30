/*
 * Supplies the framework settings from the loaded asset or, without one, from a default-built
 * instance, so the static getters in the header need no null check.
 */
#include "framework/presentation/audio/KilnFactory.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::KilnFactory, "KilnFramework.Runtime.KilnFactory")

namespace KilnFramework::Runtime {

void KilnFactory::Reflect(Engine::TypeBuilder<KilnFactory>& t) {
    t.Field("_sceneTransitionFadeInDuration", &KilnFactory::_sceneTransitionFadeInDuration)
        .Field("_sceneTransitionLoadDuration", &KilnFactory::_sceneTransitionLoadDuration)
        .Field("_sceneTransitionFadeOutDuration", &KilnFactory::_sceneTransitionFadeOutDuration)
        .Field("_sceneTransitionTemplate", &KilnFactory::_sceneTransitionTemplate)
        .Field("_sfxButtonClick", &KilnFactory::_sfxButtonClick);
}

const KilnFactory& KilnFactory::asset() {
    if (const KilnFactory* loaded = instance()) return *loaded;
    // Built on first need and kept until exit, so returned references stay valid; the loaded asset
    // is still tried first on every call.
    static const KilnFactory defaults;
    return defaults;
}

}  // namespace KilnFramework::Runtime
