#pragma once
// Switches scenes behind a full-screen transition: the transition fades in, the next scene loads
// in the background while the screen is covered, it activates no earlier than fade-in + load
// duration after the request, and the transition fades out. Timings come from KilnFactory; the
// look is the template's animator playing the states "scene_transition_fade_in" and
// "scene_transition_fade_out" at the speeds that make each clip last its configured duration.
//
//   Idle --Load--> FadeIn --(fade-in + load duration)--> Loading --scene done--> FadeOut
//        <--(fade-out duration)--
//
// A request while a transition runs is dropped. A build index naming no scene is reported and
// the transition fades back out to Idle. All delays run on unscaled time.
//
// A scene that another path activates while the loader still holds its own load (a back
// button's direct load during the fade-in) wins: the loader drops its held load, so it cannot
// replace that scene afterwards, and fades out over it.
//
// One loader per process, made by SceneLoaderHelper from the template and kept across scene
// loads; its object is shown only during a transition. Destroying it kills its pending delay
// without running it and drops a load it still holds. Main thread.
#include <memory>
#include "engine/anim/Animator.h"
#include "engine/core/reflection/FieldTraits.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/tween/Tween.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/core/state/StateMachine.h"

namespace KilnFramework::Runtime {

class SceneLoader : public CachedComponent {
public:
    enum class State { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };

    static constexpr const char* s_fadeIn = "scene_transition_fade_in";
    static constexpr const char* s_fadeOut = "scene_transition_fade_out";

    // Sets the loader up (animator, speeds, states) and enters Idle; SceneLoaderHelper calls it
    // once. Without an animator it reports the template and switches scenes without a look.
    void Construct();
    // Starts a transition to the scene with this build index, if Idle.
    void Load(int sceneIndex);
    // Load with the build index of the active scene.
    void Reload();

    State state() const { return _stateMachine ? _stateMachine->CurrentState() : State::Idle; }
    float fadeInAnimSpeed() const { return _fadeInAnimSpeed; }
    float fadeOutAnimSpeed() const { return _fadeOutAnimSpeed; }

    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<SceneLoader>& t) { t.Base<CachedComponent>(); }

private:
    void CalculateAnimSpeed();
    void PlayAnimation(const char* stateName, float speed);
    void State_OnFadeInStart();
    void State_OnLoadingUpdate();
    void State_OnFadeOutStart();
    // A scene came in by another path while this loader's own load waits.
    bool OvertakenByAnotherLoad() const;
    void DropHeldLoad();

    float _fadeInAnimSpeed = 0;
    float _fadeOutAnimSpeed = 0;
    int _sceneIndex = 0;
    std::shared_ptr<Engine::AsyncOperation> _sceneAsync;
    uint64_t _activationsAtLoad = 0;
    Engine::Ref<Engine::Animator> _animator;
    std::unique_ptr<StateMachine<State>> _stateMachine;
    Engine::Tween _tween;
};

}  // namespace KilnFramework::Runtime

ENGINE_ENUM_NAMES(KilnFramework::Runtime::SceneLoader::State,
                  {KilnFramework::Runtime::SceneLoader::State::Idle, "Idle"},
                  {KilnFramework::Runtime::SceneLoader::State::FadeIn, "FadeIn"},
                  {KilnFramework::Runtime::SceneLoader::State::Loading, "Loading"},
                  {KilnFramework::Runtime::SceneLoader::State::FadeOut, "FadeOut"})
