#pragma once
// After the line is drawn, counts the survival time down on screen (whole seconds and a fill)
// and announces its end with EventCountdownComplete. A new level stops and hides it.
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/CachedComponent.h"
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

    Engine::Ref<Engine::Text> _txtTime;
    Engine::Ref<Engine::Image> _imgProgress;
    Engine::Tween _tweenCountdown;
};

}  // namespace Game
