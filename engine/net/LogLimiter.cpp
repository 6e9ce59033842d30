/*
 * Counts refused lines until one passes, then moves the count to noted_, which LeftOutNote reports
 * once; a line exactly one interval later passes.
 */
#include "engine/net/LogLimiter.h"

namespace Engine::Net {

bool LogLimiter::Allow(Clock::time_point now) {
    if (last_ && now - *last_ < interval_) {
        ++leftOut_;
        return false;
    }
    last_ = now;
    noted_ = leftOut_;
    leftOut_ = 0;
    return true;
}

std::string LogLimiter::LeftOutNote() {
    std::size_t n = noted_;
    noted_ = 0;
    return n ? " (" + std::to_string(n) + " more like it left out of the log)" : std::string();
}

}  // namespace Engine::Net
