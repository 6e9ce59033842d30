#include "game/level/LevelManager.h"

#include "engine/core/logging/Log.h"
#include "engine/core/objects/Transform.h"
#include "framework/core/events/StaticBus.h"
#include "framework/core/extensions/ListExtensions.h"
#include "framework/core/extensions/SceneObjectExtensions.h"
#include "framework/core/extensions/TransformExtensions.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/analytics/OrvaneSdk.h"

ENGINE_REGISTER_TYPE(Game::LevelManager, "Game.LevelManager")

namespace Game {

using namespace KilnFramework::Runtime;

void LevelManager::Awake() {
    SceneSingleton<LevelManager>::Awake();
    StaticBus<EventLevelReload>::Subscribe({this, &LevelManager::StaticBus_LevelReload});
}

// Waits for Start so that components subscribing in Awake can hear the first EventLevelLoaded.
void LevelManager::Start() { LoadLevel(); }

void LevelManager::OnDestroy() {
    SceneSingleton<LevelManager>::OnDestroy();
    StaticBus<EventLevelReload>::Unsubscribe({this, &LevelManager::StaticBus_LevelReload});
}

void LevelManager::StaticBus_LevelReload(const EventLevelReload&) { LoadLevel(); }

void LevelManager::LoadLevel() {
    int levelIndex = DataMaster::levelIndex();
    Orvane::OrvaneSdk::LogPlay(Orvane::GameLoggerLevelPlayState::PLAY, {"level", levelIndex + 1});
    // The banner comes once its rules allow it (time since installation, level number, adverts
    // not removed); asking at every level start lets a player reach it by playing on.
    Orvane::OrvaneAdsSdk::ShowBanner(0, levelIndex + 1, Orvane::AdsBannerPosition::Bottom);
    if (_levelTemplates.empty() || !_rootTransform) {
        Engine::Debug::LogError("LevelManager: no level templates or no level root");
        return;
    }
    Engine::SceneObject* levelTemplate = ListExtensions::GetLoop(_levelTemplates, levelIndex).get();
    // Deferred: the old level's objects stay until the end of the frame.
    TransformExtensions::DestroyChildren(_rootTransform.get());
    Engine::SceneObject* copy = levelTemplate ? SceneObjectExtensions::CreateRelativeLocal(levelTemplate, _rootTransform.get())
                                      : nullptr;
    _current = copy ? copy->GetComponent<Level>() : nullptr;
    StaticBus<EventLevelLoaded>::Post(EventLevelLoaded(_current.get()));
}

}  // namespace Game
