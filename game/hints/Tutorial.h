#pragma once
// The tutorial hand of the first level (index 0): placed on the hint path's first point when the
// level is created, it moves along the path at _moveSpeed world units per second, waits
// _loopDelay and starts again from the first point, until the player's line is complete. On other
// levels it stays hidden. The hand's moves run on game time with the tweening default ease. A
// first level without hint points shows no hand. The component owns its sequence and kills it
// on every level creation, at draw completion and when destroyed. Main thread.
#include "engine/core/objects/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/events/GameEvents.h"

namespace Game {

class Tutorial : public Engine::Component {
public:
    Engine::Transform* hand() const { return _handTransform.get(); }

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<Tutorial>& t) {
        t.Field("_handTransform", &Tutorial::_handTransform)
            .Field("_moveSpeed", &Tutorial::_moveSpeed)
            .Field("_loopDelay", &Tutorial::_loopDelay);
    }

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    void ShowHand(bool shown);

    Engine::Ref<Engine::Transform> _handTransform;
    float _moveSpeed = 4;
    float _loopDelay = 0.5f;
    Engine::Sequence _sequence;
};

}  // namespace Game
