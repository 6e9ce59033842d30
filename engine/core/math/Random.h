#pragma once
// The shared pseudo-random generator (seedable, for reproducible plays) and the secure source.
#include <cstdint>
#include "engine/core/math/Vector.h"

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);        // max excluded; min when max <= min
    static float Range(float minInclusive, float maxInclusive);  // both ends included
    static float value();                                        // [0, 1]
    static Vector2 insideUnitCircle();
    // Bytes from the system's cryptographically secure source.
    static void SecureBytes(uint8_t* out, size_t count);
};

}  // namespace Engine
