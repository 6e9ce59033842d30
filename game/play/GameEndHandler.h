#pragma once
// The reaction to the end of a play: logs WIN or LOSE with the level number (stored index + 1),
// then after a tuning delay of game time either opens the level result popup (a win, after
// gameCompleteDelay) or, after gameLoseReloadDelay, shows an interstitial ("level_fail") whose
// close posts EventLevelReload (a loss). A new end replaces the pending delayed action, and
// creating a level cancels it: a replay during the delay has already made the level again, so
// the ended play's popup or reload must not follow over the new attempt. The handler owns that
// action and kills it, without running it, when destroyed. Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/events/GameEvents.h"

namespace Game {

class GameEndHandler : public Engine::Component {
public:
    void FinishLevel();
    void ReloadLevel();

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<GameEndHandler>&) {}

private:
    void StaticBus_GameEnd(const EventGameEnd& e);
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    Engine::Tween _tween;
};

}  // namespace Game
