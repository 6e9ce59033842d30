/*
 * Computes reconnection delays from an attempt count, a cap and a seeded random shift.
 */
#include "engine/net/Backoff.h"

#include <algorithm>
#include <cmath>

namespace Engine::Net {

Backoff::Backoff(std::chrono::milliseconds min, std::chrono::milliseconds max, double randomization,
                 std::uint64_t seed)
    : min_(min), max_(std::max(min, max)), randomization_(std::clamp(randomization, 0.0, 1.0)), rng_(seed) {}

std::chrono::milliseconds Backoff::Next() {
    // With min 1000 and max 5000 the bases run 1000, 2000, 4000, 5000; limiting the exponent to 62
    // keeps the power finite.
    double base = static_cast<double>(min_.count()) * std::pow(2.0, std::min(attempts_, 62));
    base = std::min(base, static_cast<double>(max_.count()));
    if (attempts_ < INT32_MAX) ++attempts_;
    if (randomization_ > 0) {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        double deviation = std::floor(unit(rng_) * randomization_ * base);
        // With randomization 0.5, a base of 4000 lands between 2001 and 5999, and the clamp below
        // cuts anything above max.
        base = (rng_() & 1) ? base + deviation : base - deviation;
    }
    base = std::clamp(base, 0.0, static_cast<double>(max_.count()));
    return std::chrono::milliseconds(static_cast<std::int64_t>(base));
}

}  // namespace Engine::Net
