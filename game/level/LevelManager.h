#pragma once
// Creates the current level: the template at the stored level index (wrapping round the list)
// under the level root, in its first frame and on every EventLevelReload, then posts
// EventLevelLoaded. Lives with the game scene.
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/SceneSingleton.h"
#include "game/events/GameEvents.h"

namespace Game {

class Level;

class LevelManager : public KilnFramework::Runtime::SceneSingleton<LevelManager> {
public:
    bool _dontDestroyOnLoad() const override { return false; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadLevel();
    int levelCount() const { return static_cast<int>(_levelTemplates.size()); }
    Level* currentLevel() const { return _current.get(); }
    const std::vector<Engine::Ref<Engine::SceneObject>>& levelTemplates() const { return _levelTemplates; }

    static void Reflect(Engine::TypeBuilder<LevelManager>& t) {
        t.Base<KilnFramework::Runtime::SceneSingleton<LevelManager>>()
            .Field("_rootTransform", &LevelManager::_rootTransform)
            .Field("_levelTemplates", &LevelManager::_levelTemplates);
    }

private:
    void StaticBus_LevelReload(const EventLevelReload& e);

    Engine::Ref<Engine::Transform> _rootTransform;
    std::vector<Engine::Ref<Engine::SceneObject>> _levelTemplates;
    Engine::Ref<Level> _current;
};

}  // namespace Game
