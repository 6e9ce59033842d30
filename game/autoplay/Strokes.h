#pragma once
// The strokes autoplay and the level checks draw, in world units, each worked out from the level
// as it stands right after it was created (dogs in place, nothing moving yet):
//   hint   the level's own hint path (the designed answer)
//   short  a short stroke far from every dog (must lose: nothing wins unprotected)
//   cap    an arch over each dog, left to right, as large as the level's ink allows
//   bar    one straight horizontal bar above the dogs, as long as the ink allows
// The cap and the bar know only the dogs' positions and the ink: a level that is a puzzle is
// expected to defeat them. Main thread; they read the main camera, the physics world and the
// dogs' list.
#include <string>
#include <vector>
#include "engine/core/math/Vector.h"

namespace Game {

class Level;

using Stroke = std::vector<Engine::Vector3>;

namespace Strokes {

// The level's own hint path; empty without a level.
Stroke Hint(const Level* level);
// Three points 0.3 apart on free ground, at the free spot of the upper view farthest from every
// dog.
Stroke ShortAwayFromDogs();
Stroke CapOverDogs(float ink);
Stroke BarAboveDogs(float ink);
// The stroke of a generic kind ("short", "cap" or "bar") for the current level; empty otherwise.
Stroke Generic(const std::string& kind, float ink);

float Length(const Stroke& path);

}  // namespace Strokes

}  // namespace Game
