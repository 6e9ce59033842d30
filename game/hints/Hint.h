#pragma once
// The hint line of a level: the level's hint path drawn over it. On the first level (index 0) it
// shows as soon as the level is created; on the others the hint button is offered, and the line
// shows once the player has watched its rewarded advert. Line and button go when the player's own
// line is complete; an unlocked hint is not remembered (the next creation hides it again).
//   Hint: the line (the first line renderer on this object or below), on the object that also
//     carries the HintButton.
//   HintButton: shows or hides the rewarded button, and raises eventActiveHint when its advert
//     was watched.
// Both subscribe when created; Hint unsubscribes from the buses when destroyed. Main thread.
#include "engine/core/events/Event.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/components/LineRenderer.h"
#include "game/events/GameEvents.h"
#include "game/hints/UIButtonRewardedAd.h"

namespace Game {

class Level;

class HintButton : public Engine::Component {
public:
    void SetEnabled(bool enabled);
    UIButtonRewardedAd* button() const { return _btnHint.get(); }

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    Engine::Event<> eventActiveHint;

    static void Reflect(Engine::TypeBuilder<HintButton>& t) { t.Field("_btnHint", &HintButton::_btnHint); }

private:
    void BtnHint_EventRewarded(bool isRewarded);
    Engine::Ref<UIButtonRewardedAd> _btnHint;
};

class Hint : public Engine::Component {
public:
    void Active();
    Engine::LineRenderer* line() const { return _lineRenderer.get(); }

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<Hint>&) {}

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    void Button_EventActiveHint();

    Engine::Ref<HintButton> _button;
    Engine::Ref<Engine::LineRenderer> _lineRenderer;
    Engine::Ref<Level> _level;
};

}  // namespace Game
