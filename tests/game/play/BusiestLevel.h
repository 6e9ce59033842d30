#pragma once
// The busiest level for frame-cost checks: level 23 has the most actors (3 dogs, 3 hives
// and the 6 bees they release, 12 in all; level 20 comes next with 11). StartSurvival brings the game
// scene to the middle of its survival stage: the hint drawn, every bee out, frames warmed up.
#include "game/autoplay/Autoplay.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"

namespace TestSupport {

inline constexpr int kBusiestLevelIndex = 22;
inline constexpr int kBusiestLevelBees = 6;

inline void StartSurvival(Game::Autoplay& autoplay, int levelIndex) {
    autoplay.LoadLevel(levelIndex);
    Game::Level* level = Game::LevelManager::instance()->currentLevel();
    autoplay.Drag(level ? level->hintPoints() : std::vector<Engine::Vector3>{});
    autoplay.Frames(3 * 60);  // the last bees leave their hives 2.2 s after the release
    autoplay.Frames(30);      // warm-up: first contacts, pools and buffers at their size
}

}  // namespace TestSupport
