/*
 * Remembers the current and previous scene names around an asynchronous load. ChangeScene updates
 * both names and raises the flag at once, then a routine finds the build index, starts the load
 * and polls it. BackScene is a ChangeScene to the remembered name, while ReloadScene runs the
 * routine alone.
 */
#include "sdk/scenes/SceneManager.h"

#include <memory>
#include "engine/core/logging/Log.h"
#include "engine/core/scenes/SceneManager.h"

ENGINE_REGISTER_TYPE(Orvane::SceneManager, "Orvane.SceneManager")

namespace Orvane {

namespace {
Engine::Ref<SceneManager> s_instance;
}

SceneManager* SceneManager::INSTANCE() {
    return s_instance.get();
}

void SceneManager::Awake() {
    s_instance = this;
}

void SceneManager::ChangeScene(std::string scene) {
    isChangeScene = true;
    oldScene = currentScene;
    currentScene = scene;
    StartRoutine(StartChangeScene(std::move(scene)));
}

// Going back swaps the two names: old "Splash" and current "Game" become old "Game" and current
// "Splash", so a second call returns to "Game".
void SceneManager::BackScene() {
    if (oldScene == currentScene) oldScene = "Splash";
    ChangeScene(oldScene);
}

void SceneManager::ReloadScene() {
    StartRoutine(StartChangeScene(currentScene));
}

Engine::Routine SceneManager::StartChangeScene(std::string sceneName) {
    int index = Engine::SceneManager::BuildIndexOf(sceneName);
    if (index < 0) {
        Engine::Debug::LogError("SceneManager: no scene named '" + sceneName + "' in the build list");
        isChangeScene = false;
        co_return;
    }
    std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(index);
    while (!(load->isDone() && load->progress() >= 1)) co_yield Engine::Wait::PhysicsStep();
    isChangeScene = false;
}

}  // namespace Orvane
