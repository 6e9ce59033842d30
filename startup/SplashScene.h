#pragma once
// The splash scene's component: starts the SDK on its first frame, keeps the splash on screen
// for at least timeLoading seconds of game time and then asks the scene loader, once, for the
// scene nextScene (a build index set on the template).
//
// Creating the component marks the splash as created for this run (isInitialized), which the SDK
// start requires. A start-up step that fails is reported by OrvaneSdk::RuntimeInit and the splash
// still hands over when its time is up. The flags are cleared at the hand-over, so the hand-over
// happens exactly once. Main thread.
#include <cstdint>
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/runtime/Routine.h"

namespace Orvane {

class SplashScene : public Engine::Component {
public:
    // Set when a splash component has been created in this run.
    static inline bool isInitialized = false;

    float timeLoading = 3;
    int32_t nextScene = 0;

    // Marks the start-up work as done (the first frame does it too).
    void GameInit() { _initComplete = true; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<SplashScene>& t) {
        t.Field("timeLoading", &SplashScene::timeLoading).Field("nextScene", &SplashScene::nextScene);
    }

private:
    Engine::Routine DelayLoading();

    bool _loadingComplete = false;
    bool _initComplete = false;
};

}  // namespace Orvane
