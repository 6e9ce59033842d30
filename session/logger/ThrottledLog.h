#pragma once
// Debug lines of one kind (one prefix, say "ReceiveUpdateRank: ") at most once per interval of
// unscaled engine time, so a flood of replies costs a line a second rather than a line a reply.
// A line asked for within the interval is skipped, and its text never built; the next line
// written says how many were skipped, and Flush writes that count by itself once the interval
// has passed with no other line to carry it, so the count is never lost. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include "engine/core/logging/Log.h"
#include "engine/core/time/Time.h"

class ThrottledLog {
public:
    static constexpr double kInterval = 1.0;  // seconds

    explicit ThrottledLog(std::string prefix) : prefix_(std::move(prefix)) {}

    // Writes prefix + text() now, unless a line of this kind was written within the interval.
    template <class MakeText>
    void Log(MakeText&& text) {
        if (!Due()) {
            ++skipped_;
            return;
        }
        Write(prefix_ + text());
    }
    // Writes the count of lines skipped since the last one, once the interval has passed.
    void Flush() {
        if (skipped_ > 0 && Due()) Write(prefix_ + "...");
    }
    uint64_t skipped() const { return skipped_; }

private:
    bool Due() const { return !lastAt_ || Engine::Time::unscaledTimeAsDouble() - *lastAt_ >= kInterval; }
    void Write(std::string line) {
        if (skipped_ > 0) line += " (" + std::to_string(skipped_) + " more not logged since the last line)";
        Engine::Debug::Log(line);
        skipped_ = 0;
        lastAt_ = Engine::Time::unscaledTimeAsDouble();
    }

    std::string prefix_;
    std::optional<double> lastAt_;
    uint64_t skipped_ = 0;
};
