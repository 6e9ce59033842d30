#pragma once
// Wall-clock time for the SDK: the advert pacing's time since installation and the install time
// itself. Milliseconds from 1970-01-01 00:00:00 UTC as a 64-bit integer; seconds are those
// milliseconds integer-divided by 1000, so the fraction is dropped (999 ms -> 0 s, 1000 ms -> 1 s).
//
// The source is the system clock unless a test has set its own; a source answering milliseconds
// lets every rule that counts from the install time run exactly and at once. Main thread (the
// source is a plain function object, set and read without a lock).
#include <cstdint>
#include <functional>

namespace Orvane {

class AppUtils {
public:
    static int64_t CurrentTimeMiliseconds();
    static int64_t CurrentTimeSeconds();

    // Tests: the source of the UTC epoch milliseconds; an empty function restores the system clock.
    static void SetTimeSourceForTests(std::function<int64_t()> nowMilliseconds);
};

}  // namespace Orvane
