#pragma once
// Tells a push that repeats the one before it within the same frame, so that a burst of
// identical pushes (a server repeating update_rank) raises its event once a frame instead of
// once a push. Only consecutive identical pushes count; a different one in between starts over.
// Main thread.
#include <optional>
#include "engine/core/time/Time.h"

template <class Push>
class RepeatFilter {
public:
    // True when `push` equals the previous push and both arrived in this frame; remembers it.
    bool Repeats(const Push& push) {
        int frame = Engine::Time::frameCount();
        bool repeats = frame == frame_ && last_ == push;
        last_ = push;
        frame_ = frame;
        return repeats;
    }

private:
    std::optional<Push> last_;
    int frame_ = -1;
};
