#pragma once
// The level's ink: refilled on each new level, spent piece by piece as the line is drawn, and
// turned into the play's stars at its end.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/events/GameEvents.h"
#include "game/ink/InkBar.h"

namespace Game {

class Ink : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    float inkAmount() const { return _inkAmount; }
    float inkAmountTotal() const { return _inkAmountTotal; }
    InkBar* bar() const { return _bar.get(); }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<Ink>&) {}

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void StaticBus_DrawLine(const EventDrawLine& e);
    void StaticBus_GameEnd(const EventGameEnd& e);

    Engine::Ref<InkBar> _bar;
    float _inkAmountTotal = 0;
    float _inkAmount = 0;
};

}  // namespace Game
