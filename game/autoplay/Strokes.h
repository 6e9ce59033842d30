#pragma once
// The strokes autoplay draws, in world space: a level's own hint path, and a short stroke far from
// every dog (which protects nothing, so the level is lost). Read from the current scene: the main
// camera, the dogs and the colliders. Main thread.
#include <vector>
#include "engine/core/Vector.h"

namespace Game {

class Level;

using Stroke = std::vector<Engine::Vector3>;

namespace Strokes {

// The level's own hint path (the designed answer); empty without a level.
Stroke Hint(const Level* level);
// Three points 0.3 apart on free ground, at the free spot of the upper view farthest from every
// dog.
Stroke ShortAwayFromDogs();
float Length(const Stroke& path);

}  // namespace Strokes

}  // namespace Game
