/*
 * Draws an index by rejection: values at or past the last whole multiple of n are drawn again, so
 * the remainder favours no index.
 */
#include "framework/core/extensions/SecureShuffle.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include "engine/core/math/Random.h"

namespace KilnFramework::Runtime::detail {

size_t SecureIndexBelow(size_t n) {
    if (n <= 255) {
        // For n = 10 the bound is 250, so 250 to 255 are redrawn. n must be at least 1, as it
        // divides.
        const unsigned bound = static_cast<unsigned>(n * (255 / n));
        uint8_t b = 0;
        do Engine::Random::SecureBytes(&b, 1);
        while (b >= bound);
        return b % n;
    }
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    const uint64_t bound = static_cast<uint64_t>(n) * (kMax / n);
    uint32_t v = 0;
    do {
        uint8_t bytes[4];
        Engine::Random::SecureBytes(bytes, sizeof bytes);
        std::memcpy(&v, bytes, sizeof v);
    } while (v >= bound);
    return v % n;
}

}  // namespace KilnFramework::Runtime::detail
