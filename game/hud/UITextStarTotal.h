#pragma once
// The star total "8/30": the stars stored for every level of the level manager against three per
// level, written once when the label is created (it lives in the game scene, or in a popup made
// there, so each showing counts afresh). Without a level manager (the application quitting) it
// reads 0/0. Main thread.
#include "framework/presentation/UITextBase.h"

namespace Game {

class UITextStarTotal : public KilnFramework::Runtime::UITextBase {
public:
    void Awake() override;
    static void Reflect(Engine::TypeBuilder<UITextStarTotal>& t) {
        t.Base<KilnFramework::Runtime::UITextBase>();
    }
};

}  // namespace Game
