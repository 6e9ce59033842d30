// Drawing: spacing of the stored points, blocked paths, obstacles, ink, taps, later drags, the
// line's body on release, and the development diagnostics of refused and blocked positions.
#include <cmath>
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/components/LineRenderer.h"
#include "game/data/Level.h"
#include "game/ink/Ink.h"
#include "tests/framework/core/debug/ShownLines.h"
#include "tests/game/play/PlayFixture.h"

using Engine::Vector3;
using Game::EventDrawComplete;
using Game::EventDrawLine;

namespace {

class Drawing : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeCamera();
        draw = MakeDraw(kMin);
        Step();
    }
    const std::vector<Vector3>& points() const { return draw->line()->positions(); }
    Engine::LineRenderer* Renderer(const char* name) const {
        return draw->transform()->Find(name)->sceneObject()->GetComponent<Engine::LineRenderer>();
    }
    bool ErrorShown() const { return Renderer("Error")->sceneObject()->activeSelf(); }
    Engine::EdgeCollider2D* Edge() const {
        return draw->transform()->Find("Line")->sceneObject()->GetComponent<Engine::EdgeCollider2D>();
    }
    static void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "point " << i;
            EXPECT_EQ(actual[i].z, 0.0f);
        }
    }

    static constexpr float kMin = 0.5f;
    Game::Draw* draw = nullptr;
    TestSupport::Heard<EventDrawLine> pieces;
    TestSupport::Heard<EventDrawComplete> completed;
};

struct MoveCase {
    const char* name;
    float to;                      // x of the drag move from the start at the origin
    std::vector<float> storedX;    // stored points after the start point
    std::vector<float> distances;  // EventDrawLine distances
};

TEST_F(Drawing, OneMoveIsCutIntoPiecesOfTheSpacingPlusAShorterLastOne) {
    const MoveCase cases[] = {
        {"2.5 x spacing", 2.5f * kMin, {kMin, 2 * kMin, 2.5f * kMin}, {kMin, kMin, 0.5f * kMin}},
        {"exactly the spacing", kMin, {kMin}, {kMin}},
        {"shorter than the spacing", 0.6f * kMin, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostLevelLoaded(nullptr);
        pieces.events.clear();
        // Straight into the drawing logic: screen conversion would blur the exact spacing case.
        draw->DrawLogic({0, 0});
        draw->DrawLogic({c.to, 0});
        std::vector<Vector3> expected{{0, 0, 0}};
        for (float x : c.storedX) expected.push_back({x, 0, 0});
        ExpectPoints(points(), expected);
        ASSERT_EQ(pieces.count(), c.distances.size());
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_NEAR(pieces.events[i].distance(), c.distances[i], 1e-5f);
        // The rendered tip follows the finger even when nothing is stored.
        auto* main = Renderer("Line");
        EXPECT_NEAR(main->GetPosition(main->positionCount() - 1).x, c.to, 1e-4f);
    }
}

TEST_F(Drawing, ABlockedPathStopsBeforeTheObstacleShowsTheErrorAndResumesWhenClear) {
    MakeBlock(1.6f, 0, 1, 1);  // faces at x 1.1 and 2.1, y -0.5 to 0.5
    Step();
    draw->DrawLogic({0, 0});
    draw->DrawLogic({3, 0});
    ExpectPoints(points(), {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(draw->isBlocked());
    EXPECT_TRUE(ErrorShown());
    auto* error = Renderer("Error");
    ASSERT_EQ(error->positionCount(), 2);
    EXPECT_NEAR(error->GetPosition(0).x, 1, 1e-4f);
    EXPECT_NEAR(error->GetPosition(1).x, 3, 1e-4f);

    // Still blocked, even a small move retries from the last point; a clear path resumes there.
    draw->DrawLogic({1, 1});
    EXPECT_FALSE(draw->isBlocked());
    EXPECT_FALSE(ErrorShown());
    ExpectPoints(points(), {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}});
    EXPECT_EQ(pieces.count(), 4u);
}

TEST_F(Drawing, ADragStartingOnAnObstacleStartsTheLineAtTheFirstFreeSpot) {
    MakeBlock(0, 0, 1, 1);
    Step();
    BeginDrag(0, 0);
    DragTo(0.2f, 0.3f);
    EXPECT_FALSE(draw->isStarted());
    EXPECT_TRUE(points().empty());
    DragTo(0, 2);
    EXPECT_TRUE(draw->isStarted());
    ExpectPoints(points(), {{0, 2, 0}});
    EXPECT_EQ(pieces.count(), 0u);
}

TEST_F(Drawing, DevelopmentBuildsDrawTheRefusedStartAndTheBlockedRayUpToItsHit) {
    using KilnFramework::Runtime::KilnDebug;
    if constexpr (!KilnDebug::enabled) GTEST_SKIP() << "release builds draw no diagnostics";
    TestSupport::ShownLines shown;
    const auto& lines = shown.lines();
    MakeBlock(1.6f, 0, 1, 1);  // faces at x 1.1 and 2.1
    Step();
    draw->DrawLogic({1.6f, 0});  // inside the block: refused
    ASSERT_FALSE(lines.empty());
    float around = 0;  // an octagon of 45 degree segments round the refused spot
    for (const auto& l : lines) {
        EXPECT_NEAR(Vector3::Distance(l.start, {1.6f, 0, 0}), 0.1f, 1e-4f);
        around += Vector3::Distance(l.start, l.end);
    }
    EXPECT_NEAR(around, 8 * 2 * 0.1f * std::sin(3.14159265f / 8), 1e-4f);
    const Engine::Color refused = lines[0].color;

    KilnDebug::ClearLines();
    draw->DrawLogic({0, 0});
    draw->DrawLogic({3, 0});
    ASSERT_FALSE(lines.empty());
    const auto& ray = lines.front();
    EXPECT_NEAR(ray.start.x, 1, 1e-4f) << "from the last stored point";
    EXPECT_NEAR(ray.end.x, 1.1f, 1e-4f) << "to the obstacle's face";
    EXPECT_NE(ray.color, refused);
    RunFor(0.3);
    EXPECT_FALSE(lines.empty()) << "kept for a moment";
    RunFor(0.3);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Drawing, RunningOutOfInkStopsTheLineWithinTheSameMove) {
    auto* ink = Spawn(R"({"name": "Ink", "components": [{"type": "Game.InkBar"}, {"type": "Game.Ink"}]})")
                    ->GetComponent<Game::Ink>();
    PostLevelLoaded(MakeLevel(2 * kMin));
    TestSupport::Heard<Game::EventInkEmpty> empty;
    BeginDrag(0, 0);
    DragTo(3, 0);
    ExpectPoints(points(), {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(empty.count(), 1u);
    EXPECT_EQ(ink->inkAmount(), 0.0f);
    DragTo(3, 2);
    EXPECT_EQ(points().size(), 3u);
    EXPECT_EQ(pieces.count(), 2u);
    EXPECT_EQ(empty.count(), 1u);
}

TEST_F(Drawing, ATapWithoutADragDrawsNothingAndCompletesNothing) {
    int clicks = 0;
    struct Counter {
        int* n;
        void On(const Engine::PointerEventData&) { ++*n; }
    } counter{&clicks};
    touch->eventPointerClick.Subscribe({&counter, &Counter::On});
    touch->OnPointerDown(At(0, 0));
    touch->OnPointerUp(At(0, 0));
    touch->OnPointerClick(At(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(points().empty());
    EXPECT_EQ(completed.count(), 0u);
    EXPECT_TRUE(draw->enabled());
    // A click during a drag is not a click.
    BeginDrag(0, 0);
    touch->OnPointerClick(At(0, 0));
    EXPECT_EQ(clicks, 1);
    touch->eventPointerClick.Unsubscribe({&counter, &Counter::On});
}

TEST_F(Drawing, AfterReleaseDragsAreIgnoredUntilTheNextLevel) {
    BeginDrag(0, 0);
    DragTo(1, 0);
    EndDrag(1, 0);
    EXPECT_EQ(completed.count(), 1u);
    BeginDrag(-2, -2);
    DragTo(-2, 2);
    EndDrag(-2, 2);
    EXPECT_EQ(points().size(), 3u);
    EXPECT_EQ(completed.count(), 1u);
    PostLevelLoaded(nullptr);
    EXPECT_TRUE(points().empty());
    BeginDrag(-2, -2);
    EXPECT_EQ(points().size(), 1u);
}

struct LinePhysicsCase {
    const char* name;
    std::vector<std::pair<float, float>> drag;  // begin, then moves
    bool onObstacle;                            // the drag starts and stays on an obstacle
    bool collider;
};

// A line with fewer than two points gets no collider (one needs two points) and keeps a finite
// centre of mass (the mean of no point is undefined); the drawing still completes.
TEST_F(Drawing, ReleasedLineBecomesADynamicBodyWithAColliderOnlyFromTwoPoints) {
    const LinePhysicsCase cases[] = {
        {"no point", {{0, 0}, {0.2f, 0}}, true, false},
        {"one point", {{0, 2}, {0.2f, 2}}, false, false},
        {"three points", {{0, 2}, {1, 2}}, false, true},
    };
    MakeBlock(0, 0, 1, 1);
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostLevelLoaded(nullptr);
        completed.events.clear();
        BeginDrag(c.drag[0].first, c.drag[0].second);
        for (size_t i = 1; i < c.drag.size(); ++i) DragTo(c.drag[i].first, c.drag[i].second);
        EndDrag(c.drag.back().first, c.drag.back().second);
        Step();
        EXPECT_EQ(completed.count(), 1u);
        auto* body = draw->line()->rigidbody();
        EXPECT_EQ(body->bodyType(), Engine::RigidbodyType2D::Dynamic);
        Engine::Vector2 com = body->centerOfMass();
        EXPECT_TRUE(std::isfinite(com.x) && std::isfinite(com.y));
        EXPECT_EQ(Edge()->enabled(), c.collider);
        if (c.collider) {
            EXPECT_EQ(Edge()->points().size(), 3u);
            EXPECT_NEAR(com.x, 0.5f, 1e-4f);
            EXPECT_NEAR(com.y, 2, 1e-4f);
        }
    }
}

}  // namespace
