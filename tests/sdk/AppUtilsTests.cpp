// Wall-clock time for the SDK: whole milliseconds since the Unix epoch, seconds dropping the
// fraction, and the seam tests use to set the time.
#include <gtest/gtest.h>
#include <chrono>
#include "sdk/config/AppUtils.h"

using Orvane::AppUtils;

namespace {

// Checks the millisecond and second readings of AppUtils, first with a substituted time source and
// then against the system clock. The source is shared by the process, so TearDown removes it after
// each test.
class AppUtilsTime : public ::testing::Test {
protected:
    void TearDown() override { AppUtils::SetTimeSourceForTests(nullptr); }
};

TEST_F(AppUtilsTime, SecondsDropTheFractionOfTheMilliseconds) {
    struct Case {
        int64_t milliseconds, seconds;
    };
    // 1999 ms must give 1, not a rounded 2. The last case needs more than 32 bits for its
    // milliseconds.
    for (Case c : {Case{0, 0}, Case{999, 0}, Case{1000, 1}, Case{1999, 1}, Case{1700000000123, 1700000000}}) {
        AppUtils::SetTimeSourceForTests([c] { return c.milliseconds; });
        EXPECT_EQ(AppUtils::CurrentTimeMiliseconds(), c.milliseconds);
        EXPECT_EQ(AppUtils::CurrentTimeSeconds(), c.seconds) << c.milliseconds << " ms";
    }
}

TEST_F(AppUtilsTime, WithoutATestSourceTheSystemClockAnswers) {
    AppUtils::SetTimeSourceForTests([] { return int64_t{5}; });
    // Replacing a source that answers 5 shows that null really brings the system clock back.
    AppUtils::SetTimeSourceForTests(nullptr);
    auto before = std::chrono::system_clock::now();
    int64_t now = AppUtils::CurrentTimeMiliseconds();
    auto after = std::chrono::system_clock::now();
    using std::chrono::duration_cast, std::chrono::milliseconds;
    // The bounds are cut to whole milliseconds too, so three readings within one millisecond still
    // pass.
    EXPECT_GE(now, duration_cast<milliseconds>(before.time_since_epoch()).count());
    EXPECT_LE(now, duration_cast<milliseconds>(after.time_since_epoch()).count());
}

}  // namespace
