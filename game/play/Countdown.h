#pragma once
// After the line is drawn, counts the survival time down on screen (whole seconds and a fill)
// and announces its end with EventCountdownComplete. A new level stops and hides it, and sets the
// length of the next count: the level's own countdown (Level::countdownDuration).
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/events/GameEvents.h"

namespace Game {

class Countdown : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;

    void TweenCountdown_Update(float value);
    void TweenCountdown_End();

    static void Reflect(Engine::TypeBuilder<Countdown>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_txtTime", &Countdown::_txtTime)
            .Field("_imgProgress", &Countdown::_imgProgress);
    }

private:
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    float duration() const;

    Engine::Ref<Engine::Text> _txtTime;
    Engine::Ref<Engine::Image> _imgProgress;
    Engine::Tween _tweenCountdown;
    float _duration = 0;  // seconds; 0 until a level is loaded, then the tuning value is used
};

}  // namespace Game
