#pragma once
// The small win or lose banner that scales in as soon as a play ends; a new level hides both.
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/events/GameEvents.h"

namespace Game {

// Works purely from two bus events, one that shows a banner and one that hides both. The objects
// and timings are reflected fields, while _tween is run-time state and stays out of Reflect.
class LevelResultNotification : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<LevelResultNotification>& t) {
        t.Field("_objWin", &LevelResultNotification::_objWin)
            .Field("_objLose", &LevelResultNotification::_objLose)
            .Field("_scaleDuration", &LevelResultNotification::_scaleDuration)
            .Field("_scaleEase", &LevelResultNotification::_scaleEase)
            .Field("_winDelay", &LevelResultNotification::_winDelay)
            .Field("_loseDelay", &LevelResultNotification::_loseDelay);
    }

private:
    void StaticBus_GameEnd(const EventGameEnd& e);
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);

    // Either object may be unset; the code then skips that banner.
    Engine::Ref<Engine::SceneObject> _objWin;
    Engine::Ref<Engine::SceneObject> _objLose;
    float _scaleDuration = 0.3f;
    // OutBack overshoots the final scale of 1 a little before settling on it.
    Engine::Ease _scaleEase = Engine::Ease::OutBack;
    // Wait between the end of the play and the start of the scaling; 0 starts at once.
    float _winDelay = 0;
    float _loseDelay = 0;
    Engine::Tween _tween;
};

}  // namespace Game
