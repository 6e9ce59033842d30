/*
 * Three small screen elements: a button that posts a reload request, and two labels written from
 * the stored game data. The level title listens for load events until it is destroyed, while the
 * star total is computed once in Awake and subscribes to nothing.
 */
#include "framework/core/events/StaticBus.h"
#include "game/data/Constant.h"
#include "game/data/DataMaster.h"
#include "game/hud/UIButtonReplay.h"
#include "game/hud/UITextLevel.h"
#include "game/hud/UITextStarTotal.h"
#include "game/level/LevelManager.h"

ENGINE_REGISTER_TYPE(Game::UIButtonReplay, "Game.UIButtonReplay")
ENGINE_REGISTER_TYPE(Game::UITextLevel, "Game.UITextLevel")
ENGINE_REGISTER_TYPE(Game::UITextStarTotal, "Game.UITextStarTotal")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void UIButtonReplay::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    StaticBus<EventLevelReload>::Post();
}

void UITextLevel::Awake() {
    UITextBase::Awake();
    StaticBus<EventLevelLoaded>::Subscribe({this, &UITextLevel::StaticBus_LevelLoaded});
    // Written here as well, because a level loaded before this subscription would otherwise leave
    // the title unset.
    UpdateLevelText();
}

void UITextLevel::OnDestroy() {
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &UITextLevel::StaticBus_LevelLoaded});
}

void UITextLevel::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    UpdateLevelText();
}

void UITextLevel::UpdateLevelText() {
    // The stored index counts from 0, so index 0 reads "Level 1".
    if (Engine::Text* t = text()) t->text("Level " + std::to_string(DataMaster::levelIndex() + 1));
}

void UITextStarTotal::Awake() {
    UITextBase::Awake();
    LevelManager* manager = LevelManager::instance();
    int levels = manager ? manager->levelCount() : 0;
    if (Engine::Text* t = text())
        t->text(std::to_string(DataMaster::GetTotalStar(levels)) + "/" +
                std::to_string(levels * Constant::starCount()));
}

}  // namespace Game
