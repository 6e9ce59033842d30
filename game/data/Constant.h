#pragma once
// Game-wide constants.
#include <array>
#include "engine/core/math/Vector.h"

namespace Game {

class Constant {
public:
    // Only x is read: the smallest visible width of the game camera, in world units.
    static inline const Engine::Vector2 levelMinSize{6, 10};
    // Ink-bar fill thresholds: star i is lost when the remaining fraction falls strictly below
    // entry i (bit patterns 0x3F2AAAAB, 0x3EAAAAAB, 0).
    static inline const std::array<float, 3> starAmount{0.6666667f, 0.33333334f, 0.0f};
    static int starCount() { return static_cast<int>(starAmount.size()); }
};

}  // namespace Game
