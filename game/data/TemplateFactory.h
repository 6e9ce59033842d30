#pragma once
// The game's templates, authored in content/resources/Settings/Game.TemplateFactory.json:
// the level result popup. Empty until the asset names one. Main thread.
#include "engine/core/objects/Object.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/SettingsAssetSingleton.h"

namespace Game {

class TemplateFactory : public KilnFramework::Runtime::SettingsAssetSingleton<TemplateFactory> {
public:
    static Engine::SceneObject* uiPopupLevelResult() {
        const TemplateFactory* asset = instance();
        return asset ? asset->_uiPopupLevelResult.get() : nullptr;
    }

    static void Reflect(Engine::TypeBuilder<TemplateFactory>& t) {
        t.Field("_uiPopupLevelResult", &TemplateFactory::_uiPopupLevelResult);
    }

private:
    Engine::Ref<Engine::SceneObject> _uiPopupLevelResult;
};

}  // namespace Game
