/*
 * Finds a button on its own object or below, listens to its clicks from Awake to OnDestroy, and
 * plays the shared click sound for each.
 */
#include "framework/presentation/audio/UIButtonClickSound.h"

#include "engine/core/objects/SceneObject.h"
#include "framework/presentation/audio/AudioManager.h"
#include "framework/presentation/audio/KilnFactory.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIButtonClickSound, "KilnFramework.Runtime.UIButtonClickSound")

namespace KilnFramework::Runtime {

void UIButtonClickSound::Awake() {
    _button = GetComponent<Engine::Button>();
    if (!_button) _button = GetComponentInChildren<Engine::Button>(true);
    if (_button) _button->onClick().Subscribe({this, &UIButtonClickSound::Button_OnClick});
}

void UIButtonClickSound::OnDestroy() {
    // Must name the same object and method as the subscription to match it.
    if (_button) _button->onClick().Unsubscribe({this, &UIButtonClickSound::Button_OnClick});
}

void UIButtonClickSound::Button_OnClick() {
    // Played without looping, so the player returns itself to the pool; with no click sound set,
    // nothing plays.
    AudioManager::Play(KilnFactory::sfxButtonClick(), false);
}

}  // namespace KilnFramework::Runtime
