#include "startup/SplashScene.h"

#include "engine/core/runtime/Runtime.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "sdk/analytics/OrvaneSdk.h"

ENGINE_REGISTER_TYPE(Orvane::SplashScene, "Orvane.SplashScene")

namespace Orvane {

namespace {
// One run is one application start: a new run has not shown its splash yet.
[[maybe_unused]] const bool s_reset =
    (Engine::Runtime::AddStartupHook([] { SplashScene::isInitialized = false; }), true);
}  // namespace

void SplashScene::Awake() {
    isInitialized = true;
}

void SplashScene::Start() {
    OrvaneSdk::RuntimeInit();
    StartRoutine(DelayLoading());
    _initComplete = true;
}

Engine::Routine SplashScene::DelayLoading() {
    co_yield Engine::Wait::Seconds(timeLoading);
    _loadingComplete = true;
}

void SplashScene::Update() {
    if (!_loadingComplete || !_initComplete) return;
    _loadingComplete = false;
    _initComplete = false;
    KilnFramework::Runtime::SceneLoaderHelper::Load(nextScene);
}

}  // namespace Orvane
