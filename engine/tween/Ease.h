#pragma once
// Easing curves: Penner's equations plus the flash family. Evaluate answers the eased fraction
// (0 at the start, 1 at the end; Back and Elastic overshoot) for `time` in [0, duration].
// overshootOrAmplitude: Back's overshoot, Elastic's amplitude, Flash's number of flashes.
// period: Elastic's period (0: 0.3 of the duration, 0.45 for InOut); for Flash, a positive
// value weakens later flashes and a negative one strengthens them.
#include <algorithm>
#include <bit>
#include <cstdint>
#include "engine/core/reflection/FieldTraits.h"

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

namespace Eases {
inline constexpr float kDefaultOvershoot = 1.70158f;

// The curves other than the few polynomials below, for t = time / duration in (0, 1) (any t for
// the flashes).
float EvaluateCurve(Ease ease, float t, float duration, float overshootOrAmplitude, float period);

// A curve's shape: Back's overshoot, Elastic's amplitude and period, the flashes' count and
// period.
struct Shape {
    float overshootOrAmplitude;
    float period;
};

// Evaluate once t = time / duration is worked out, for a positive duration: the tween update
// pass, which knows its float tweens' durations are positive, calls it directly. Inline so that
// pass makes no call for the cheap and common curves (the default ease is out-quadratic), and
// the shape comes from shape() only for the curves that use it.
template <class ShapeOf>
inline float EvaluateFractionWith(Ease ease, float t, float duration, ShapeOf shape) {
    // Outside the open interval (and for NaN) the fraction is clamped; the ends are exact for
    // every curve but the flashes, which may end back at the start. The interval is tested on
    // the bits in one compare: the positive floats below 1 are exactly the patterns 1 to
    // 0x3f7fffff; zero, 1 and above, NaN and every negative fall outside.
    if (std::bit_cast<uint32_t>(t) - 1u >= 0x3f7fffffu) [[unlikely]] {
        t = std::clamp(t, 0.0f, 1.0f);
        if (ease < Ease::Flash && t == 0) return 0;
        if (ease < Ease::Flash && t == 1) return 1;
    }
    if (ease == Ease::OutQuad) return -t * (t - 2);  // the default, ahead of the table jump
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        default: {
            const Shape s = shape();
            return EvaluateCurve(ease, t, duration, s.overshootOrAmplitude, s.period);
        }
    }
}

inline float EvaluateFraction(Ease ease, float t, float duration, float overshootOrAmplitude, float period) {
    return EvaluateFractionWith(ease, t, duration, [&] { return Shape{overshootOrAmplitude, period}; });
}

inline float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                      float period = 0) {
    if (duration <= 0) return 1;
    return EvaluateFraction(ease, time / duration, duration, overshootOrAmplitude, period);
}
}  // namespace Eases

}  // namespace Engine

// Content names eases by name ("OutBack"); numbers still read.
ENGINE_ENUM_NAMES(Engine::Ease, {Engine::Ease::Linear, "Linear"}, {Engine::Ease::InSine, "InSine"},
                  {Engine::Ease::OutSine, "OutSine"}, {Engine::Ease::InOutSine, "InOutSine"},
                  {Engine::Ease::InQuad, "InQuad"}, {Engine::Ease::OutQuad, "OutQuad"},
                  {Engine::Ease::InOutQuad, "InOutQuad"}, {Engine::Ease::InCubic, "InCubic"},
                  {Engine::Ease::OutCubic, "OutCubic"}, {Engine::Ease::InOutCubic, "InOutCubic"},
                  {Engine::Ease::InQuart, "InQuart"}, {Engine::Ease::OutQuart, "OutQuart"},
                  {Engine::Ease::InOutQuart, "InOutQuart"}, {Engine::Ease::InQuint, "InQuint"},
                  {Engine::Ease::OutQuint, "OutQuint"}, {Engine::Ease::InOutQuint, "InOutQuint"},
                  {Engine::Ease::InExpo, "InExpo"}, {Engine::Ease::OutExpo, "OutExpo"},
                  {Engine::Ease::InOutExpo, "InOutExpo"}, {Engine::Ease::InCirc, "InCirc"},
                  {Engine::Ease::OutCirc, "OutCirc"}, {Engine::Ease::InOutCirc, "InOutCirc"},
                  {Engine::Ease::InElastic, "InElastic"}, {Engine::Ease::OutElastic, "OutElastic"},
                  {Engine::Ease::InOutElastic, "InOutElastic"}, {Engine::Ease::InBack, "InBack"},
                  {Engine::Ease::OutBack, "OutBack"}, {Engine::Ease::InOutBack, "InOutBack"},
                  {Engine::Ease::InBounce, "InBounce"}, {Engine::Ease::OutBounce, "OutBounce"},
                  {Engine::Ease::InOutBounce, "InOutBounce"}, {Engine::Ease::Flash, "Flash"},
                  {Engine::Ease::InFlash, "InFlash"}, {Engine::Ease::OutFlash, "OutFlash"},
                  {Engine::Ease::InOutFlash, "InOutFlash"})
