/*
 * Funnels the possible endings of a play into GameEnd, where _isEnded lets the first one through
 * and drops the rest until the next level is loaded. The order of arrival therefore decides
 * between win and loss.
 */
#include "game/play/GameEndDetector.h"

#include "engine/core/runtime/Input.h"
#include "framework/core/events/StaticBus.h"

ENGINE_REGISTER_TYPE(Game::GameEndDetector, "Game.GameEndDetector")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void GameEndDetector::Awake() {
    StaticBus<EventLevelLoaded>::Subscribe({this, &GameEndDetector::StaticBus_LevelLoaded});
    StaticBus<EventCountdownComplete>::Subscribe({this, &GameEndDetector::StaticBus_CountdownComplete});
    StaticBus<EventPawloDie>::Subscribe({this, &GameEndDetector::StaticBus_PawloDie});
}

void GameEndDetector::OnDestroy() {
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &GameEndDetector::StaticBus_LevelLoaded});
    StaticBus<EventCountdownComplete>::Unsubscribe({this, &GameEndDetector::StaticBus_CountdownComplete});
    StaticBus<EventPawloDie>::Unsubscribe({this, &GameEndDetector::StaticBus_PawloDie});
}

void GameEndDetector::Update() {
    // Goes through the same latch, so a press after the play has ended does nothing.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::W)) GameEnd(true);
}

void GameEndDetector::StaticBus_LevelLoaded(const EventLevelLoaded&) { _isEnded = false; }
void GameEndDetector::StaticBus_CountdownComplete(const EventCountdownComplete&) { GameEnd(true); }
void GameEndDetector::StaticBus_PawloDie(const EventPawloDie&) { GameEnd(false); }

void GameEndDetector::GameEnd(bool isWin) {
    // Needed because Countdown does not stop on a loss: its completion can still arrive after a
    // dog has died and must not turn the loss into a win.
    if (_isEnded) return;
    // Set before posting, so a listener that causes another ending while it handles this one is
    // ignored.
    _isEnded = true;
    StaticBus<EventGameEnd>::Post(EventGameEnd(isWin));
}

}  // namespace Game
