/*
 * Switches scenes behind an animated transition. Load moves a state machine from Idle to FadeIn,
 * which starts an asynchronous load with activation held back; a delayed call then enters Loading
 * and lets the scene in, Update polls until it is done, and FadeOut's own delayed call returns to
 * Idle and deactivates the object. Construct must run first, since Load and Update do nothing
 * without the state machine. If another scene activates meanwhile, the held load is cancelled and
 * the transition goes to its fade-out.
 */
#include "framework/presentation/scenes/SceneLoader.h"

#include <string>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/presentation/audio/KilnFactory.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::SceneLoader, "KilnFramework.Runtime.SceneLoader")

namespace KilnFramework::Runtime {

void SceneLoader::Construct() {
    _animator = GetComponentInChildren<Engine::Animator>(true);
    if (!_animator)
        Engine::Debug::LogError("SceneLoader: the transition template '" + sceneObject()->name() +
                                "' has no animator; scenes switch without a transition look");
    CalculateAnimSpeed();
    _stateMachine = std::make_unique<StateMachine<State>>();
    _stateMachine->AddState(State::FadeIn, {this, &SceneLoader::State_OnFadeInStart});
    _stateMachine->AddState(State::Loading, {}, {this, &SceneLoader::State_OnLoadingUpdate});
    _stateMachine->AddState(State::FadeOut, {this, &SceneLoader::State_OnFadeOutStart});
    _stateMachine->AddState(State::Idle);
    _stateMachine->ChangeState(State::Idle);
}

// Speeds each clip to fill its configured time: a 1 s fade-in clip over the default 0.2 s plays at
// speed 5.
void SceneLoader::CalculateAnimSpeed() {
    if (!_animator) return;
    for (const Engine::AnimationClip& clip : _animator->animationClips()) {
        if (clip.name() == s_fadeIn)
            _fadeInAnimSpeed = clip.length() / KilnFactory::sceneTransitionFadeInDuration();
        else if (clip.name() == s_fadeOut)
            _fadeOutAnimSpeed = clip.length() / KilnFactory::sceneTransitionFadeOutDuration();
    }
}

// A request made during a transition is dropped, not queued.
void SceneLoader::Load(int sceneIndex) {
    if (!_stateMachine || _stateMachine->CurrentState() != State::Idle) return;
    sceneObject()->SetActive(true);
    _sceneIndex = sceneIndex;
    _stateMachine->ChangeState(State::FadeIn);
}

void SceneLoader::Reload() {
    Engine::Scene* active = Engine::SceneManager::activeScene();
    // Without an active scene, -1 fails the range check in State_OnFadeInStart, so the transition
    // runs without loading.
    Load(active ? active->buildIndex() : -1);
}

void SceneLoader::Update() {
    if (!_stateMachine) return;
    if (OvertakenByAnotherLoad()) {
        // Must come before the state change: entering FadeOut only lets go of the handle and
        // cancels nothing.
        DropHeldLoad();
        _stateMachine->ChangeState(State::FadeOut);
        return;
    }
    _stateMachine->Update();
}

void SceneLoader::OnDestroy() {
    // The delayed calls capture this, so none may outlive the component.
    _tween.Kill();
    DropHeldLoad();
}

// Compares activation counts: 4 at fade-in and 5 now, with our own load not done, means another
// scene came in.
bool SceneLoader::OvertakenByAnotherLoad() const {
    State current = state();
    if (current != State::FadeIn && current != State::Loading) return false;
    if (_sceneAsync && _sceneAsync->isDone()) return false;  // ours came in (and may count itself)
    return Engine::SceneManager::activationCount() != _activationsAtLoad;
}

void SceneLoader::DropHeldLoad() {
    Engine::SceneManager::CancelLoad(_sceneAsync);
    _sceneAsync.reset();
}

void SceneLoader::PlayAnimation(const char* stateName, float speed) {
    if (Engine::Animator* animator = _animator.get()) {
        animator->Play(stateName);
        animator->speed(speed);
    }
}

void SceneLoader::State_OnFadeInStart() {
    _activationsAtLoad = Engine::SceneManager::activationCount();
    if (_sceneIndex < 0 || _sceneIndex >= Engine::SceneManager::sceneCountInBuildSettings()) {
        // Nothing to load: the transition runs its course and fades back to the current scene.
        Engine::Debug::LogError("SceneLoader: no scene with build index " + std::to_string(_sceneIndex) +
                                "; the transition fades back out");
        _sceneAsync.reset();
    } else {
        _sceneAsync = Engine::SceneManager::LoadSceneAsync(_sceneIndex);
        _sceneAsync->allowSceneActivation(false);
    }
    PlayAnimation(s_fadeIn, _fadeInAnimSpeed);
    _tween.Kill();
    _tween = Engine::Tweens::DelayedCall(
        KilnFactory::sceneTransitionFadeInDuration() + KilnFactory::sceneTransitionLoadDuration(), [this] {
            // Checked here too, as this call may run before Update notices; otherwise our held
            // scene would still be activated.
            if (OvertakenByAnotherLoad()) DropHeldLoad();
            _stateMachine->ChangeState(State::Loading);
            if (_sceneAsync) _sceneAsync->allowSceneActivation(true);
        });
}

void SceneLoader::State_OnLoadingUpdate() {
    // An empty handle, from a bad index or a dropped load, counts as finished.
    if (!_sceneAsync || _sceneAsync->isDone()) _stateMachine->ChangeState(State::FadeOut);
}

void SceneLoader::State_OnFadeOutStart() {
    _sceneAsync.reset();
    PlayAnimation(s_fadeOut, _fadeOutAnimSpeed);
    // When overtaken during FadeIn, its delayed call is still pending and would pull the machine
    // back to Loading.
    _tween.Kill();
    _tween = Engine::Tweens::DelayedCall(KilnFactory::sceneTransitionFadeOutDuration(), [this] {
        _stateMachine->ChangeState(State::Idle);
        sceneObject()->SetActive(false);
    });
}

}  // namespace KilnFramework::Runtime
