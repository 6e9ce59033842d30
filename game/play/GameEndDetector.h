#pragma once
// Turns the end of the countdown (a win), the death of a dog (a loss) or the W key (a win) into
// exactly one EventGameEnd per play; EventLevelLoaded re-arms it.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/events/GameEvents.h"

namespace Game {

class GameEndDetector : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void GameEnd(bool isWin);
    bool isEnded() const { return _isEnded; }

    static void Reflect(Engine::TypeBuilder<GameEndDetector>&) {}

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void StaticBus_CountdownComplete(const EventCountdownComplete& e);
    void StaticBus_PawloDie(const EventPawloDie& e);

    bool _isEnded = false;
};

}  // namespace Game
