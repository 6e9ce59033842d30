// Development diagnostics: the prefixes and colour tags of log lines, formats that do not match
// their arguments, assertions, and the geometry the drawing operations produce; and that a
// release build drops every call with its arguments.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "framework/core/debug/KilnDebug.h"
#include "framework/core/singletons/CachedComponent.h"
#include "tests/support/EngineFixture.h"

using KilnFramework::Runtime::KilnDebug;
using Engine::Color;
using Engine::LogType;
using Engine::Vector3;

namespace {

class KilnDebugTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        if constexpr (!KilnDebug::enabled) GTEST_SKIP() << "a release build neither logs nor draws";
        EngineFixture::SetUp();
        Engine::Debug::SetEchoToStderr(false);
        KilnDebug::linesShown(true);
    }
    void TearDown() override {
        if constexpr (!KilnDebug::enabled) return;
        Engine::Debug::SetEchoToStderr(true);
        KilnDebug::linesShown(false);
        EngineFixture::TearDown();
    }
    const std::string& Last() const { return log.lines.back().second; }
    TestSupport::LogCapture log;
};

// The tolerance is absolute and per axis. Points that come from sines and cosines miss zero
// slightly: the float cosine of 90 degrees is about -4e-8.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(KilnDebugTest, TypedLinesStartWithTheRegisteredTypeNameAndNoSpace) {
    KILN_DEBUG(Log<KilnFramework::Runtime::CachedComponent>("{0} of {1}", 2, "three"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Last(), "[KilnFramework.Runtime.CachedComponent]:2 of three");
    EXPECT_EQ(log.lines.back().first, LogType::Log);
}

TEST_F(KilnDebugTest, ColouredLinesWrapTheTextInUpperCaseHexTagsWithoutAlpha) {
    KILN_DEBUG(Log("plain {0}"));  // a message is not a format
    EXPECT_EQ(Last(), "plain {0}");
    // The alpha of 0.5 leaves no trace: the tag has six digits, two each for red, green and blue.
    KILN_DEBUG(Log("stop", Color(1, 0, 0, 0.5f)));
    EXPECT_EQ(Last(), "<color=#FF0000>stop</color>");
    // The format is wrapped before it is filled in; channels outside 0..1 are clamped.
    KILN_DEBUG(Log("{0} left", Color(0.5f, 2, -1), 3));
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80; 2 is clamped to 1, hex FF; -1 is clamped to 0,
    // hex 00.
    EXPECT_EQ(Last(), "<color=#80FF00>3 left</color>");
    KILN_DEBUG(Log(Vector3{1, 2.5f, 0}, Color::blue()));
    EXPECT_EQ(Last(), "<color=#0000FF>(1, 2.5, 0)</color>");
}

TEST_F(KilnDebugTest, AFormatThatDoesNotMatchItsArgumentsLogsItsTextWithANote) {
    // With 7 as the only argument, these are an index past the end, a brace never closed, a name
    // instead of a number, and a closing brace without an opening one.
    const char* formats[] = {"missing {1}", "unclosed {0", "named {count}", "stray }"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        EXPECT_NO_THROW(KILN_DEBUG(LogWarning(format, 7)));
        EXPECT_EQ(log.lines.back().first, LogType::Warning);
        // rfind with position 0 can match only at the start, so this is a starts-with test: the
        // raw format comes first and the note follows.
        EXPECT_EQ(Last().rfind(format, 0), 0u) << Last();
        EXPECT_NE(Last().find("does not match its arguments"), std::string::npos) << Last();
    }
    // Extra arguments are not a mismatch.
    KILN_DEBUG(LogError("{0}", 1, 2));
    EXPECT_EQ(Last(), "1");
}

TEST_F(KilnDebugTest, AssertionsLogAnErrorOnlyWhenTheyFail) {
    // The name states the condition that logs: AssertIfTrue reports when its condition is true, so
    // false keeps it silent.
    KILN_DEBUG(AssertIfTrue(false, "never"));
    KILN_DEBUG(AssertIfFalse(true, "never"));
    EXPECT_TRUE(log.lines.empty());
    KILN_DEBUG(AssertIfTrue(true, "true {0}", 1));
    KILN_DEBUG(AssertIfFalse(false, "false {0}", 2));
    ASSERT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(log.lines[0].second, "true 1");
    EXPECT_EQ(log.lines[1].second, "false 2");
}

TEST_F(KilnDebugTest, ACircleInQuarterStepsIsFourSegmentsEndingWhereItBegan) {
    KILN_DEBUG(DrawCircle({1, 2, 3}, 2, 90));
    const auto& lines = KilnDebug::lines();
    ASSERT_EQ(lines.size(), 4u);
    // Five points bound four segments, because segment i runs from point i to point i + 1. The
    // walk starts on the +x side at 1 + 2 = 3, turns towards +y, and repeats the first point to
    // close.
    const Vector3 points[] = {{3, 2, 3}, {1, 4, 3}, {-1, 2, 3}, {1, 0, 3}, {3, 2, 3}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(lines[i].start, points[i]);
        ExpectNear(lines[i].end, points[i + 1]);
    }
}

TEST_F(KilnDebugTest, ACircleWithoutAPositiveStepDrawsNothingAndLogsAnError) {
    // NaN compares false with everything, so a check written as step <= 0 would let it through; it
    // must be refused like zero and negative steps.
    for (float step : {0.0f, -30.0f, std::nanf("")}) {
        SCOPED_TRACE(step);
        // The log grows over the loop, so each round compares with the count taken before it.
        int errors = log.Count(LogType::Error);
        KILN_DEBUG(DrawCircle({}, 1, step));
        EXPECT_TRUE(KilnDebug::lines().empty());
        EXPECT_EQ(log.Count(LogType::Error), errors + 1);
    }
}

TEST_F(KilnDebugTest, ACircleWithATinyStepEndsWithABoundedNumberOfSegmentsStillClosed) {
    // Steps so small that adding them to the angle stops advancing it, or that would ask for
    // hundreds of thousands of segments.
    for (float step : {1e-6f, 1e-3f, 1e-30f, std::numeric_limits<float>::denorm_min()}) {
        SCOPED_TRACE(step);
        KilnDebug::ClearLines();
        KILN_DEBUG(DrawCircle({0, 0, 0}, 1, step));
        const auto& lines = KilnDebug::lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_LE(lines.size(), static_cast<size_t>(KilnDebug::MaxCircleSegments));
        ExpectNear(lines.front().start, {1, 0, 0});
        ExpectNear(lines.back().end, {1, 0, 0});
        for (const auto& line : lines) EXPECT_NEAR(line.end.magnitude(), 1, 1e-4f);
    }
    KilnDebug::ClearLines();
    KILN_DEBUG(DrawCircle({0, 0, 0}, 1, 1));  // a fine step within the bound keeps its segments
    // (the accumulated angle may fall just short of the full turn and add a short last one)
    EXPECT_NEAR(static_cast<double>(KilnDebug::lines().size()), 360, 1);
}

TEST_F(KilnDebugTest, WhileNothingShowsTheLinesNoneAreKeptButAWrongCircleStillLogs) {
    // A duration of 5 keeps the line from expiring by itself, so only the hiding can explain the
    // empty list below.
    KILN_DEBUG(DrawLine({0, 0, 0}, {1, 0, 0}, Color::red(), 5));
    KilnDebug::linesShown(false);
    EXPECT_TRUE(KilnDebug::lines().empty()) << "hiding drops what was kept";
    KILN_DEBUG(DrawLine({0, 0, 0}, {1, 0, 0}));
    KILN_DEBUG(DrawCircle({}, 1, 30, Color::red(), 1));
    KILN_DEBUG(DrawBox({}, {1, 1, 1}, {}));
    EXPECT_TRUE(KilnDebug::lines().empty());
    KILN_DEBUG(DrawCircle({}, 1, 0));
    // Exactly one error: the step of 0 is reported even while hidden, and the valid drawings
    // before it reported nothing.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    KilnDebug::linesShown(true);
    KILN_DEBUG(DrawCircle({}, 1, 90, Color::red(), 1));
    // Four, not five: the line dropped earlier does not come back when lines are shown again.
    ASSERT_EQ(KilnDebug::lines().size(), 4u);
    EXPECT_EQ(KilnDebug::lines().back().color, Color::red());
}

TEST(KilnDebugGeometry, CastCentreFollowsTheNormalisedDirectionAndAZeroDirectionGivesTheOrigin) {
    ExpectNear(KilnDebug::CastCenterOnCollision({1, 1, 0}, {0, 0, 0}, 5), {1, 1, 0});
    ExpectNear(KilnDebug::CastCenterOnCollision({1, 1, 0}, {0, 1e-6f, 0}, 5), {1, 1, 0});
    ExpectNear(KilnDebug::CastCenterOnCollision({1, 1, 0}, {0, 4, 0}, 3), {1, 4, 0});
    ExpectNear(KilnDebug::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, Engine::Quaternion::Euler(0, 0, 90)),
               {1, 2, 0});
}

TEST(KilnDebugGeometry, BoxCornersAreMirroredThroughTheCentreAndTurnWithTheOrientation) {
    KilnDebug::Box box({10, 0, 0}, {1, 2, 3}, Engine::Quaternion::Euler(0, 0, 90));
    ExpectNear(box.localFrontTopRight, {-2, 1, -3});  // (1, 2, -3) turned a quarter
    ExpectNear(box.frontTopRight(), {8, 1, -3});
    ExpectNear(box.backBottomLeft(), {12, -1, 3});
    ExpectNear(box.backTopLeft(), box.origin - box.localFrontBottomRight);
}

TEST_F(KilnDebugTest, ABoxCastDrawsTheTwelveEdgesOfItsStartAndEndBoxes) {
    KILN_DEBUG(DrawBoxCastBox({0, 0, 0}, {1, 1, 1}, {}, {0, 0, 2}, 4, Color::red()));
    const auto& lines = KilnDebug::lines();
    ASSERT_EQ(lines.size(), 24u);  // twelve edges per box
    EXPECT_FLOAT_EQ(lines[12].start.z, 3);  // the end box's front face, at z = 4 - 1
    EXPECT_EQ(lines[0].color, Color::red());
    EXPECT_NE(lines[12].color, Color::red());
}

TEST_F(KilnDebugTest, LinesLastTheirDurationAndAtLeastTheFrameTheyWereDrawnIn) {
    Step();
    KILN_DEBUG(DrawLine({0, 0, 0}, {1, 0, 0}));
    KILN_DEBUG(DrawRay({{0, 0, 0}, {0, 2, 0}}, Color::green(), 0.1f));
    ASSERT_EQ(KilnDebug::lines().size(), 2u);
    // The ray ends at its origin plus the whole direction, so its length of 2 is kept.
    ExpectNear(KilnDebug::lines()[1].end, {0, 2, 0});
    Step();  // the end of the frame after drawing: the one-frame line goes
    ASSERT_EQ(KilnDebug::lines().size(), 1u);
    EXPECT_EQ(KilnDebug::lines()[0].color, Color::green());
    Step(5);
    EXPECT_EQ(KilnDebug::lines().size(), 1u);
    // The 0.1 second line was still kept after six steps and must be gone after eight; the seventh
    // is left open.
    Step(2);
    EXPECT_TRUE(KilnDebug::lines().empty());
}

// What a player's build does with the same calls: nothing, not even the arguments' evaluation.
TEST(KilnDebugRelease, EveryCallIsDroppedWithItsArgumentsInAReleaseBuild) {
    if constexpr (KilnDebug::enabled) GTEST_SKIP() << "a development build";
    TestSupport::LogCapture log;
    int evaluated = 0;
    auto argument = [&evaluated] { return ++evaluated; };
    KilnDebug::linesShown(true);
    KILN_DEBUG(Log("{0}", argument()));
    KILN_DEBUG(LogError("{0}", argument()));
    KILN_DEBUG(AssertIfTrue(argument() > 0, "never"));
    KILN_DEBUG(DrawCircle({}, 1, 0));  // a development build logs an error for this step
    KILN_DEBUG(DrawLine({0, 0, 0}, {static_cast<float>(argument()), 0, 0}));
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(KilnDebug::linesShown());
    EXPECT_TRUE(KilnDebug::lines().empty());
}

}  // namespace
