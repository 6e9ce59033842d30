#pragma once
// Easing curves: Penner's equations plus the flash family. Evaluate answers the eased fraction
// (0 at the start, 1 at the end; Back and Elastic overshoot) for `time` in [0, duration].
// overshootOrAmplitude: Back's overshoot, Elastic's amplitude, Flash's number of flashes.
// period: Elastic's period (0: 0.3 of the duration, 0.45 for InOut); for Flash, a positive
// value weakens later flashes and a negative one strengthens them.
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

namespace Eases {
inline constexpr float kDefaultOvershoot = 1.70158f;
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = 0);
}  // namespace Eases

}  // namespace Engine
