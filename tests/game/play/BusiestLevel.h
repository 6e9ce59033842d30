#pragma once
// The busiest level for frame-cost checks: level 94 has the most actors (3 dogs and 3 hives of 5 fast
// bees each; 12 bees are out when StartSurvival returns). StartSurvival
// brings the game scene to the middle of its survival stage: the hint drawn, every bee out, frames
// warmed up.
// OpenSettings then opens the settings popup over it through the gear button, as a player might
// mid-play, and ClosePopups closes what is open (a popup's background would take the next drag).
#include "engine/core/scenes/SceneManager.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "framework/presentation/popups/UIPopupButtons.h"
#include "game/autoplay/Autoplay.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"

namespace TestSupport {

inline constexpr int kBusiestLevelIndex = 93;
inline constexpr int kBusiestLevelBees = 12;

inline void StartSurvival(Game::Autoplay& autoplay, int levelIndex) {
    autoplay.LoadLevel(levelIndex);
    Game::Level* level = Game::LevelManager::instance()->currentLevel();
    autoplay.Drag(level ? level->hintPoints() : std::vector<Engine::Vector3>{});
    autoplay.Frames(3 * 60);  // the last bees leave their hives 1.8 s after the release
    autoplay.Frames(30);      // warm-up: first contacts, pools and buffers at their size
}

// Answers whether the popup opened.
inline bool OpenSettings(Game::Autoplay& autoplay) {
    using KilnFramework::Runtime::UIPopupBehaviour;
    auto* gear = Engine::SceneManager::FindObjectOfType<KilnFramework::Runtime::UIButtonOpenPopup>();
    if (!gear || !autoplay.Click(gear->button())) return false;
    return autoplay.WaitUntil(
        [] { return UIPopupBehaviour::topPopup() && !UIPopupBehaviour::topPopup()->isAnimating(); }, 1);
}

inline void ClosePopups(Game::Autoplay& autoplay) {
    using KilnFramework::Runtime::UIPopupBehaviour;
    autoplay.WaitUntil(
        [] {
            if (UIPopupBehaviour* top = UIPopupBehaviour::topPopup()) top->ForceClose();
            return UIPopupBehaviour::popupCount() == 0;
        },
        2);
}

}  // namespace TestSupport
