/*
 * Pins the easing function to reference values, exact end points, its optional shape arguments and
 * its handling of times outside the cycle. Evaluate takes a curve, a time and a duration and
 * returns how far the value has moved from start (0) to end (1); Back and Elastic curves may leave
 * that range on the way. Points inside a curve are mostly compared with a tolerance, the ends
 * exactly.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "engine/tween/Ease.h"

using Engine::Ease;
using Engine::Eases::Evaluate;

namespace {
// The tests pass a duration of 1, so t is both the time and the fraction of the cycle.
struct Point {
    Ease ease;
    float t;
    float expected;
};

// References worked out from Penner's equations (s = 1.70158, elastic period 0.3, amplitude s).
const Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f}, {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f}, {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutBounce, 0.2f, 0.3025f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f}, {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.75f, 0.8828125f},
    {Ease::OutElastic, 0.5f, 0.9783663f}, {Ease::OutElastic, 0.1f, 1.8461398f},
    {Ease::InElastic, 0.5f, -0.0528837f}, {Ease::InOutElastic, 0.25f, 0.0257967f},
    {Ease::InOutElastic, 0.75f, 1.0018578f},
};
}  // namespace

TEST(Ease, MatchesReferencePoints) {
    // The references are rounded to at most eight decimals and the curves are computed in float,
    // hence the small tolerance.
    for (const Point& p : kPoints)
        EXPECT_NEAR(Evaluate(p.ease, p.t, 1), p.expected, 2e-5f) << "ease " << static_cast<int>(p.ease) << " t " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Walks the enumerators by number, so those from Linear to InOutBounce must stay contiguous;
    // an ease outside that range is not checked here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0, 2), 0.0f) << e;
        // With a duration of 2 the end lies at time 2, so a curve that ignored the duration would
        // not pass by chance.
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 2, 2), 1.0f) << e;
    }
}

TEST(Ease, DurationScalesTimeAndElasticPeriodFollowsIt) {
    // Time 1 of 2 is halfway, and 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 1, 2), 0.75f);
    // Period 0 means 0.3 of the duration, so the curve is the same on any duration.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 2, 4), 0.9783663f, 2e-5f);
    // An amplitude below 1 becomes 1 and still lands on the ends.
    EXPECT_EQ(Evaluate(Ease::OutElastic, 1, 1, 0.5f, 0.3f), 1.0f);
    // A larger overshoot goes further past the end.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 1, 3), Evaluate(Ease::OutBack, 0.6f, 1));
}

TEST(Ease, FlashAlternatesBetweenStartAndEnd) {
    // An overshoot of 2 splits the cycle into two halves, one rising to 1 and one falling back to
    // 0. At 0.25 the first half is half done: Flash gives 0.5, InFlash 0.5 * 0.5 = 0.25 and
    // OutFlash 0.75.
    const Point twoFlashes[] = {
        {Ease::Flash, 0.25f, 0.5f},   {Ease::Flash, 0.5f, 1},         {Ease::Flash, 0.75f, 0.5f},
        {Ease::Flash, 1, 0},          {Ease::InFlash, 0.25f, 0.25f},  {Ease::OutFlash, 0.25f, 0.75f},
        {Ease::InOutFlash, 0.125f, 0.125f}, {Ease::InOutFlash, 0.25f, 0.5f}, {Ease::InFlash, 0.75f, 0.25f},
    };
    for (const Point& p : twoFlashes)
        EXPECT_NEAR(Evaluate(p.ease, p.t, 1, 2, 0), p.expected, 1e-6f) << static_cast<int>(p.ease) << " t " << p.t;
    // The default overshoot truncates to one flash: a plain rise.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 1, 1), 1.0f);
    // A positive period weakens the later flash, a negative one the earlier.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.75f, 1, 2, 0.5f), 0.375f);
    // With period 0 both 0.25 and 0.75 give 0.5, as in the table above. The weakened value 0.375
    // is three quarters of that, and the sign of the period decides which half loses it.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.25f, 1, 2, -0.5f), 0.375f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.75f, 1, 2, -0.5f), 0.5f);
}

TEST(Ease, TimesOutsideTheCycleClampToTheEndsAndTimesJustInsideAreEvaluated) {
    // The largest float below 1. Linear must return it unchanged, so clamping may not begin before
    // the duration is reached.
    const float belowOne = std::nextafter(1.0f, 0.0f);
    // The smallest positive float, which must not be rounded down to the start.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        float time, expected;
    } cases[] = {
        {-0.5f, 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {1.5f, 1},
        {std::numeric_limits<float>::infinity(), 1},
        {belowOne, belowOne},
        {tiny, tiny},
    };
    for (const auto& c : cases) EXPECT_EQ(Evaluate(Ease::Linear, c.time, 1), c.expected) << c.time;
    EXPECT_EQ(Evaluate(Ease::OutQuad, -1, 1), 0.0f);
    // Time 3 is clamped against the duration 2, not against 1.
    EXPECT_EQ(Evaluate(Ease::OutQuad, 3, 2), 1.0f);
    // NaN compares false with both ends, so a clamp by comparison does not catch it; the result
    // must stay NaN rather than pass for a start or end.
    EXPECT_TRUE(std::isnan(Evaluate(Ease::Linear, std::numeric_limits<float>::quiet_NaN(), 1)));
}
