/*
 * Turns a tween's progress t, from 0 to 1, into an eased fraction, which Back and Elastic may
 * carry outside that range. EvaluateCurve selects the formula and hands bounce, elastic phase and
 * flash work to the helpers; no state is kept. The overshootOrAmplitude argument is the overshoot
 * for Back, the amplitude for Elastic and the number of flashes for Flash. The period is a wave
 * length in the units of duration for Elastic, and a fade strength for Flash.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Eases {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;
constexpr float kHalfPi = kPi / 2;

// Four parabolas of equal curvature, each shifted to its own centre and lifted so that neighbours
// meet at 1. At t = 2 / 2.75 the second gives 0.25 + 0.75 = 1; changing one constant alone opens a
// jump.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }

// Amplitude below 1 cannot reach the ends: it becomes 1 with a quarter-period phase.
float ElasticPhase(float& amplitude, float period) {
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // The shift where the sine equals 1 / amplitude, so the swing starts or ends exactly on the
    // curve's end: amplitude 2 gives period / 12.
    return period / kTwoPi * std::asin(1 / amplitude);
}

// One flash goes 0→1 on odd steps and 1→0 on even ones; `shape` bends each half-flash.
float FlashCurve(Ease shape, float t, float count, float period) {
    int n = std::max(1, static_cast<int>(count));
    // With count 4 and t = 0.3, t * n is 1.2, so this is step 2, u is 0.2 and the falling value
    // 0.8. The max keeps t = 0 in step 1.
    int step = std::max(1, static_cast<int>(std::ceil(t * n)));
    float u = t * n - static_cast<float>(step - 1);
    float rising = (step % 2 != 0) ? u : 1 - u;
    float v = rising;
    switch (shape) {
        case Ease::InFlash: v = rising * rising; break;
        case Ease::OutFlash: v = 1 - (1 - rising) * (1 - rising); break;
        case Ease::InOutFlash:
            v = rising < 0.5f ? 2 * rising * rising : 1 - 2 * (1 - rising) * (1 - rising);
            break;
        default: break;
    }
    float weight = 1;
    // A positive period fades later flashes, a negative one earlier ones: with 4 flashes, 1 gives
    // weights 1, 0.75, 0.5, 0.25 and -1 the reverse.
    if (period > 0) weight = std::max(0.0f, 1 - period * static_cast<float>(step - 1) / n);
    if (period < 0) weight = std::max(0.0f, 1 + period * static_cast<float>(n - step) / n);
    return v * weight;
}
}  // namespace

float EvaluateCurve(Ease ease, float t, float duration, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // The power is still about 0.001 at t = 0, so the end is returned exactly.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == 1) return 1;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            // A period of 0 selects 30% of the duration.
            float p = period == 0 ? duration * 0.3f : period;
            float a = s;
            float phase = ElasticPhase(a, p);
            float u = t - 1;
            return -(a * std::pow(2.0f, 10 * u) * std::sin((u * duration - phase) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            float p = period == 0 ? duration * 0.3f : period;
            float a = s;
            float phase = ElasticPhase(a, p);
            return a * std::pow(2.0f, -10 * t) * std::sin((t * duration - phase) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0) return 0;
            if (t == 1) return 1;
            float p = period == 0 ? duration * 0.45f : period;
            float a = s;
            float phase = ElasticPhase(a, p);
            float u = t * 2 - 1;
            float wave = std::sin((u * duration - phase) * kTwoPi / p);
            // Both halves meet at 0.5, since the wave is -1 / a at u = 0.
            if (u < 0) return -0.5f * (a * std::pow(2.0f, 10 * u) * wave);
            return a * std::pow(2.0f, -10 * u) * wave * 0.5f + 1;
        }
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged: s = 1.70158 becomes
            // about 2.595 and the dip stays near 0.1, as in InBack.
            float k = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((k + 1) * t - k));
            t -= 2;
            return 0.5f * (t * t * ((k + 1) * t + k) + 2);
        }
        case Ease::InBounce: return BounceIn(t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? BounceIn(t * 2) * 0.5f : BounceOut(t * 2 - 1) * 0.5f + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return FlashCurve(ease, t, s, period);
        default: break;  // the inline curves in the header
    }
    return t;
}

}  // namespace Engine::Eases
