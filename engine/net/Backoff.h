#pragma once
// Reconnection delays: the base delay doubles with each attempt up to the maximum, then moves by
// up to `randomization` of itself either way (never past the maximum), so clients that lost the
// same server do not all come back at once. Not thread-safe: the client's I/O thread owns it.
#include <chrono>
#include <cstdint>
#include <random>

namespace Engine::Net {

class Backoff {
public:
    Backoff(std::chrono::milliseconds min, std::chrono::milliseconds max, double randomization,
            std::uint64_t seed);
    // The delay before the next attempt; counts the attempt.
    std::chrono::milliseconds Next();
    void Reset() { attempts_ = 0; }
    int attempts() const { return attempts_; }

private:
    std::chrono::milliseconds min_, max_;
    double randomization_;
    int attempts_ = 0;
    std::mt19937_64 rng_;
};

}  // namespace Engine::Net
