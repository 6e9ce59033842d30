#pragma once
// The strokes a new player draws before understanding a level, worked out from where the dogs
// and hives stand and nothing else: the level check plays them all and counts how many win, so a
// level that is a puzzle defeats nearly all of them. Kinds, each in several sizes or positions:
//   arch      a half circle with legs over each dog, and over the whole group
//   box       three sides of a rectangle over each dog, and over the group
//   loop      a closed circle round each dog
//   bar       a straight bar above the dogs, at several heights and widths
//   across    a bar across the way from each hive to the dog nearest it
//   wall      an upright bar beside a dog, on either side
//   scribble  a zigzag over the dogs
//   platform  a bar just under a dog, to catch it when it falls
// Pure geometry in world units; no engine state is read. The view bounds the strokes: a point
// beyond the side walls is brought back inside.
#include <string>
#include <vector>
#include "engine/core/math/Vector.h"

namespace Game {

using Stroke = std::vector<Engine::Vector3>;

struct NamedStroke {
    std::string name;  // kind and size, "arch-1.2", "bar-h1.6-w5.0"; unique in a family
    Stroke points;
};

// What the strokes are worked out from, as the level stands right after it was created.
struct LevelLayout {
    std::vector<Engine::Vector3> dogs;   // left to right
    std::vector<Engine::Vector3> hives;  // in level order
    float halfWidth = 4.5f;              // of the view
    float halfHeight = 8.0f;
};

namespace LazyStrokes {

// Every stroke of the family for a layout; none without a dog.
std::vector<NamedStroke> Family(const LevelLayout& layout);

}  // namespace LazyStrokes

}  // namespace Game
