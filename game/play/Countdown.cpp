/*
 * Runs one tween from the full duration down to 0, with its value driving both the fill and the
 * text. The bus subscriptions last from Awake to OnDestroy rather than following the active state,
 * because the object is inactive while it waits for EventDrawComplete.
 */
#include "game/play/Countdown.h"

#include <cmath>
#include <string>
#include "engine/tween/Tweens.h"
#include "framework/core/events/StaticBus.h"
#include "game/data/ConfigFactory.h"
#include "game/data/Level.h"

ENGINE_REGISTER_TYPE(Game::Countdown, "Game.Countdown")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void Countdown::Awake() {
    StaticBus<EventDrawComplete>::Subscribe({this, &Countdown::StaticBus_DrawComplete});
    StaticBus<EventLevelLoaded>::Subscribe({this, &Countdown::StaticBus_LevelLoaded});
}

void Countdown::OnDestroy() {
    // The tween's callbacks capture this, so it must not outlive the component.
    _tweenCountdown.Kill();
    StaticBus<EventDrawComplete>::Unsubscribe({this, &Countdown::StaticBus_DrawComplete});
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &Countdown::StaticBus_LevelLoaded});
}

void Countdown::StaticBus_DrawComplete(const EventDrawComplete&) {
    sceneObjectCached()->SetActive(true);
    // Ends an earlier count so that two tweens never write to the same display.
    _tweenCountdown.Kill();
    float duration = this->duration();
    float value = duration;
    // The getter supplies the starting value and the setter receives the falling one.
    _tweenCountdown = Engine::Tweens::To([value]() { return value; },
                                         [this](float v) { TweenCountdown_Update(v); }, 0.0f, duration)
                          .OnComplete([this] { TweenCountdown_End(); });
}

void Countdown::TweenCountdown_Update(float value) {
    // With a duration of 10 and 4 seconds left the fill is 0.4.
    if (_imgProgress) _imgProgress->fillAmount(value / duration());
    // Exact halves go to the even neighbour: 2.5 shows 2, 3.5 shows 4.
    int shown = static_cast<int>(std::nearbyint(value));
    // Because of the rounding, the text already reads 0 during the last half second.
    if (_txtTime) _txtTime->text(std::to_string(shown));
}

void Countdown::TweenCountdown_End() { StaticBus<EventCountdownComplete>::Post(); }

float Countdown::duration() const {
    // A level value of 0 or below selects the tuning value, which also keeps a negative length out
    // of the tween.
    return _duration > 0 ? _duration : ConfigFactory::countdownDuration();
}

void Countdown::StaticBus_LevelLoaded(const EventLevelLoaded& e) {
    // Killed first, so the old level's count cannot announce its end during the new play.
    _tweenCountdown.Kill();
    // The event may carry no level; 0 then makes duration() fall back.
    _duration = e.level() ? e.level()->countdownDuration() : 0;
    sceneObjectCached()->SetActive(false);
}

}  // namespace Game
