#pragma once
// The strokes autoplay and the level checks draw, in world units, each worked out from the level
// as it stands right after it was created (dogs in place, nothing moving yet):
//   hint    the level's own hint path (the designed answer)
//   short   a short dash far from every dog (must lose: nothing wins unprotected)
//   lazy    the family of generic strokes of LazyStrokes.h, from the dogs' and hives' places
// Main thread; they read the main camera, the physics world, the dogs' list and the hives.
#include <vector>
#include "engine/core/math/Vector.h"
#include "game/autoplay/LazyStrokes.h"

namespace Game {

class Level;

namespace Strokes {

// The level's own hint path; empty without a level.
Stroke Hint(const Level* level);
// Three points 0.3 apart on free ground, at the free spot of the upper view farthest from every
// dog.
Stroke ShortAwayFromDogs();
// Up to `count` such dashes at free spots far from every dog and at least 2.5 units from each
// other, farthest first.
std::vector<Stroke> ShortDashesAwayFromDogs(int count);
// The dogs, the hives and the view of the current level.
LevelLayout CurrentLayout();

float Length(const Stroke& path);

}  // namespace Strokes

}  // namespace Game
