/*
 * Draws from one process-wide Mersenne Twister, and separately from the system's random device.
 * Each draw advances the shared generator, so a reproducible run needs the same seed and the same
 * order of calls. InitState has no effect on SecureBytes.
 */
#include "engine/core/math/Random.h"

#include <cmath>
#include <random>

namespace Engine {

namespace {
std::mt19937& Gen() {
    static std::mt19937 g(12345u);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
    // Returns without a draw, so the sequence doesn't advance, and keeps the modulo below from a
    // zero span.
    if (hi <= lo) return lo;
    // Plain modulo of a 32-bit draw by the span keeps the generator's sequence portable.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    return lo + static_cast<int>(Gen()() % span);
}

float Random::value() { return static_cast<float>(Gen()() / 4294967295.0); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 6.2831853f);
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, and that
    // inner disc holds a quarter of the area.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

void Random::SecureBytes(uint8_t* out, size_t count) {
    static std::random_device device;
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(device() & 0xFF);
}

}  // namespace Engine
