#pragma once
// The strokes autoplay draws, in world space: a level's own hint path, and a short stroke far from
// every dog (which protects nothing, so the level is lost). Read from the current scene: the main
// camera, the dogs and the colliders. Main thread.
#include <vector>
#include "engine/core/Vector.h"

namespace Game {

class Level;

struct Strokes {
    static std::vector<Engine::Vector3> Hint(const Level* level);
    // Three points 0.3 apart on free ground, at the free spot of the upper view farthest from
    // every dog.
    static std::vector<Engine::Vector3> ShortAwayFromDogs();
    static float Length(const std::vector<Engine::Vector3>& path);
};

}  // namespace Game
