#pragma once
// Keeps one kind of log line from flooding the log when an outside peer repeats what causes it:
// the first line passes, later ones within `interval` of the last line written are only
// counted, and the next line written can say how many were left out. Not thread-safe: one
// owner thread (the protocol thread, or the main thread).
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace Engine::Net {

class LogLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit LogLimiter(Clock::duration interval = std::chrono::seconds(60)) : interval_(interval) {}

    // Whether a line may be written now; if not, it is counted as left out.
    bool Allow(Clock::time_point now = Clock::now());
    // " (N more like it left out of the log)" for the lines left out since the last one written,
    // or nothing; call after Allow answered true.
    std::string LeftOutNote();

private:
    Clock::duration interval_;
    std::optional<Clock::time_point> last_;
    std::size_t leftOut_ = 0, noted_ = 0;
};

}  // namespace Engine::Net
