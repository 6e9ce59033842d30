/*
 * Shows the banner that matches the result of EventGameEnd and scales it up from nothing. Both
 * banners share _tween, so a new ending replaces an animation still in progress.
 */
#include "game/result/LevelResultNotification.h"

#include "engine/core/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::LevelResultNotification, "Game.LevelResultNotification")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void LevelResultNotification::Awake() {
    StaticBus<EventGameEnd>::Subscribe({this, &LevelResultNotification::StaticBus_GameEnd});
    StaticBus<EventLevelLoaded>::Subscribe({this, &LevelResultNotification::StaticBus_LevelLoaded});
}

void LevelResultNotification::OnDestroy() {
    _tween.Kill();
    StaticBus<EventGameEnd>::Unsubscribe({this, &LevelResultNotification::StaticBus_GameEnd});
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &LevelResultNotification::StaticBus_LevelLoaded});
}

void LevelResultNotification::StaticBus_GameEnd(const EventGameEnd& e) {
    // Both objects are set each time, so the banner of an earlier result cannot stay beside the
    // new one.
    if (_objWin) _objWin->SetActive(e.isWin());
    if (_objLose) _objLose->SetActive(!e.isWin());
    _tween.Kill();
    Engine::SceneObject* shown = e.isWin() ? _objWin.get() : _objLose.get();
    if (!shown) return;
    // The tween starts from the current scale, so it is zeroed here. This also keeps the banner,
    // already active, out of sight during the delay.
    shown->transform()->localScale({0, 0, 0});
    _tween = Engine::TransformTweens::Scale(shown->transform(), 1.0f, _scaleDuration)
                 .SetEase(_scaleEase)
                 .SetDelay(e.isWin() ? _winDelay : _loseDelay);
}

// Deactivates the banners without touching the tween, which is killed at the next ending or in
// OnDestroy.
void LevelResultNotification::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    if (_objWin) _objWin->SetActive(false);
    if (_objLose) _objLose->SetActive(false);
}

}  // namespace Game
