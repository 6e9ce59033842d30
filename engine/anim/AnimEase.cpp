/*
 * Turns a keyframe's time fraction into an eased fraction with one closed-form curve per shape,
 * holding no state between calls.
 */
#include "engine/anim/AnimEase.h"

#include <cmath>
#include "engine/core/math/Mathf.h"

namespace Engine {

float EvaluateAnimEase(AnimEase ease, float t) {
    // Input outside 0 to 1 gets the curve's end value, so no formula runs past its range.
    t = Mathf::Clamp01(t);
    constexpr float halfPi = Mathf::PI / 2;
    switch (ease) {
        case AnimEase::Linear:
            return t;
        case AnimEase::InQuad:
            return t * t;
        case AnimEase::OutQuad:
            return t * (2 - t);
        case AnimEase::InOutQuad:
            // The halves meet at 0.5; for t = 0.75 the second gives 1 - 2 * 0.0625 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case AnimEase::InSine:
            return 1 - std::cos(t * halfPi);
        case AnimEase::OutSine:
            return std::sin(t * halfPi);
        case AnimEase::InOutSine:
            return 0.5f * (1 - std::cos(t * Mathf::PI));
        case AnimEase::InCubic:
            return t * t * t;
        case AnimEase::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case AnimEase::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case AnimEase::OutBack: {
            constexpr float s = 1.70158f;
            float u = t - 1;
            // At t = 0.5, u is -0.5 and the result is about 1.088, already past the target.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case AnimEase::Step:
            return t < 1 ? 0.0f : 1.0f;
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}

}  // namespace Engine
