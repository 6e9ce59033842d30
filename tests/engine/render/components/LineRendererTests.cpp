/*
 * Checks the line component and the geometry built for lines. The component tests use the engine
 * fixture and cover the list of points and the bounds. The tessellation test calls Polyline
 * directly with plain vectors and judges the triangles by their count and outermost points.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/core/objects/Transform.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/queue/RenderQueue.h"
#include "engine/render/queue/Tessellate.h"
#include "tests/support/EngineFixture.h"

namespace {

class LineRendererTest : public TestSupport::EngineFixture {
protected:
    Engine::LineRenderer* Make() {
        return Engine::SceneObject::Create("Line", scene)->AddComponent<Engine::LineRenderer>();
    }
};

TEST_F(LineRendererTest, PositionsGrowShrinkAndRejectBadIndices) {
    auto* line = Make();
    line->positionCount(2);
    line->SetPosition(0, {1, 2, 0});
    line->SetPosition(1, {3, 4, 0});
    line->positionCount(3);  // keeps the first two, adds a zero point
    EXPECT_EQ(line->GetPosition(1), Engine::Vector3(3, 4, 0));
    EXPECT_EQ(line->GetPosition(2), Engine::Vector3::zero());
    // Captured from here on, so the count below covers just the three bad indices: 3, -1 and 5.
    TestSupport::LogCapture log;
    // Index 3 is one past the end. Setting it must log an error and not lengthen the line.
    line->SetPosition(3, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(5), Engine::Vector3::zero());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3);
    EXPECT_EQ(line->positionCount(), 3);
    line->positionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
    EXPECT_EQ(line->GetPosition(0), Engine::Vector3(1, 2, 0));
    const Engine::Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    line->SetPositions(pts);
    // Room for two of the four points: the copy stops at the end of the array and the result is
    // the number copied.
    Engine::Vector3 out[2];
    EXPECT_EQ(line->GetPositions(out), 2);
    EXPECT_EQ(out[1], Engine::Vector3(1, 0, 0));
}

TEST_F(LineRendererTest, BoundsUseWorldOrLocalPointsAndTheWidth) {
    auto* line = Make();
    line->transform()->position({10, 0, 0});
    const Engine::Vector3 pts[] = {{0, 0, 0}, {2, 1, 0}};
    line->SetPositions(pts);
    line->startWidth(0.2f);
    line->endWidth(0.2f);
    // The points are taken as world positions, so the object's x of 10 plays no part: 0 - 0.1 and
    // 1 + 0.1, half the width being 0.1.
    Engine::Bounds world = line->bounds();
    EXPECT_NEAR(world.min().x, -0.1f, 1e-5);
    EXPECT_NEAR(world.max().y, 1.1f, 1e-5);
    line->useWorldSpace(false);
    // Now the object's position is added: 10 + 0 - 0.1 = 9.9 and 10 + 2 + 0.1 = 12.1.
    Engine::Bounds local = line->bounds();
    EXPECT_NEAR(local.min().x, 9.9f, 1e-5);
    EXPECT_NEAR(local.max().x, 12.1f, 1e-5);
}

float MaxX(const std::vector<Engine::Vertex>& v) {
    float m = -1e9f;
    for (auto& x : v) m = std::max(m, x.position.x);
    return m;
}

TEST(Tessellation, CapsAndJoinsFollowTheStyle) {
    // Right, then up, with the corner at (10, 0). Half the width of 2 is 1, hence the limits of 11
    // and -1 below.
    const Engine::Vector2 pts[] = {{0, 0}, {10, 0}, {10, 10}};
    Engine::LineStyle style;
    style.startWidth = style.endWidth = 2;
    std::vector<Engine::Vertex> v;
    std::vector<int> idx;
    Engine::Tessellate::Polyline(pts, style, v, idx);
    // Flat ends, bevelled join: the outer corner reaches x = 11 only by the second segment's width.
    EXPECT_NEAR(MaxX(v), 11, 1e-4);
    size_t flatTriangles = idx.size() / 3;
    for (int i : idx) ASSERT_LT(static_cast<size_t>(i), v.size());

    // Emptied so that the count and the extremes describe the second run alone.
    v.clear();
    idx.clear();
    // The pieces are 45 degrees each, so a rim point falls on 90. With two cap vertices the
    // nearest would be at 60 degrees and reach only about 0.87 behind the start.
    style.capVertices = 3;  // four pieces over the half turn: one rim point lands straight behind
    style.cornerVertices = 4;
    Engine::Tessellate::Polyline(pts, style, v, idx);
    EXPECT_GT(idx.size() / 3, flatTriangles);
    float minX = 1e9f, maxY = -1e9f;
    for (auto& x : v) minX = std::min(minX, x.position.x), maxY = std::max(maxY, x.position.y);
    EXPECT_NEAR(minX, -1, 1e-4);  // round start cap reaches one half width behind the start
    EXPECT_NEAR(maxY, 11, 1e-4);  // and the end cap past the end

    // Repeated points and single points draw nothing broken.
    const Engine::Vector2 same[] = {{1, 1}, {1, 1}};
    v.clear();
    idx.clear();
    // Two equal points have no direction to build a width from, so no triangles come out.
    Engine::Tessellate::Polyline(same, style, v, idx);
    EXPECT_TRUE(idx.empty());
}

}  // namespace
