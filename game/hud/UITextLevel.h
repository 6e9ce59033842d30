#pragma once
// The level title: "Level N" for the stored level index, refreshed on every new level.
#include "framework/presentation/UITextBase.h"
#include "game/events/GameEvents.h"

namespace Game {

class UITextLevel : public KilnFramework::Runtime::UITextBase {
public:
    void Awake() override;
    void OnDestroy() override;
    void UpdateLevelText();
    static void Reflect(Engine::TypeBuilder<UITextLevel>& t) { t.Base<KilnFramework::Runtime::UITextBase>(); }

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
};

}  // namespace Game
