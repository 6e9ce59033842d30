// Collider shapes: edges, polygons, child colliders, content loading, run-time additions.
#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/scenes/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTests::PhysicsFixture;

namespace {

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, EdgeWithFewerThanTwoPointsHasNoShapeAndSetPointsKeepsTheCurrentOnes) {
    TestSupport::LogCapture log;
    auto tree = ContentLoader::BuildTemplate(nlohmann::json::parse(R"({
        "name": "Line", "layer": 0,
        "components": [ {"type": "Engine.Rigidbody2D", "bodyType": "Kinematic", "mass": 2},
                        {"type": "Engine.EdgeCollider2D", "points": [[1, 1]]} ] })"),
                                             "line.json");
    ASSERT_TRUE(tree);
    SceneObject* line = scene->Adopt(std::move(tree));
    auto* edge = line->GetComponent<EdgeCollider2D>();
    ASSERT_TRUE(edge);
    EXPECT_EQ(Body(line)->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(Body(line)->mass(), 2);
    EXPECT_FALSE(edge->hasShape());
    Body(line)->bodyType(RigidbodyType2D::Dynamic);
    Steps(3);  // a dynamic body without shapes just falls

    EXPECT_FALSE(edge->SetPoints({}));
    EXPECT_FALSE(edge->SetPoints({{0, 0}}));
    EXPECT_EQ(edge->pointCount(), 1);
    EXPECT_TRUE(log.Contains("at least two points"));

    ASSERT_TRUE(edge->SetPoints({{-1, 0}, {0, 0}, {0, 0}, {1, 1}}));  // the repeated point adds no segment
    EXPECT_EQ(edge->shapeCount(), 2);
}

TEST_F(ColliderTest, EdgeIsSolidFromBothSides) {
    auto* wall = SceneObject::Create("Wall");
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {2, 0}});
    auto* above = SceneObject::Create("Above");
    above->transform()->localPosition({0, 1, 0});
    above->AddComponent<Rigidbody2D>();
    above->AddComponent<CircleCollider2D>()->radius(0.25f);
    auto* below = SceneObject::Create("Below");
    below->transform()->localPosition({0, -1, 0});
    below->AddComponent<Rigidbody2D>()->gravityScale(-1);
    below->AddComponent<CircleCollider2D>()->radius(0.25f);
    Steps(60);
    EXPECT_NEAR(above->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(below->transform()->position().y, -0.25f, 0.02f);
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 3}, {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->sceneObject(), wall);
}

TEST_F(ColliderTest, EdgeRadiusThickensTheSegmentsOnBothSides) {
    SceneObject* wall = scene->Adopt(ContentLoader::BuildTemplate(nlohmann::json::parse(R"({
        "name": "Stroke", "components": [
            {"type": "Engine.EdgeCollider2D", "points": [[-2, 0], [2, 0]], "edgeRadius": 0.1}]})"),
                                                                  "stroke.json"));
    EXPECT_FLOAT_EQ(wall->GetComponent<EdgeCollider2D>()->edgeRadius(), 0.1f);
    for (float side : {1.0f, -1.0f}) {  // falling onto it, and rising against it from below
        auto* ball = SceneObject::Create("Ball");
        ball->transform()->localPosition({0, side, 0});
        ball->AddComponent<Rigidbody2D>()->gravityScale(side);
        ball->AddComponent<CircleCollider2D>()->radius(0.25f);
        Steps(60);
        EXPECT_NEAR(ball->transform()->position().y, side * 0.35f, 0.02f) << side;
    }
}

TEST_F(ColliderTest, ChildCollidersJoinTheNearestBodyAndMoveWithIt) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Arm");
    child->transform()->SetParent(root->transform());
    child->transform()->localPosition({2, 0, 0});
    auto* box = child->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = root->AddComponent<Rigidbody2D>();  // added later: the child's collider moves onto it
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->gravityScale(0);
    rb->velocity({0, 1});
    Steps(50);
    EXPECT_NEAR(child->transform()->position().y, 1, 1e-3f);
    EXPECT_TRUE(Physics2D::OverlapPoint({2, 1}));
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1})->attachedRigidbody(), rb);
    child->transform()->localPosition({-2, 0, 0});  // moved inside the body: the shape follows
    Steps(1);
    EXPECT_TRUE(Physics2D::OverlapPoint({-2, 1.02f}));
}

TEST_F(ColliderTest, RunTimeBoxesWithOffsetsAndScaledPolygons) {
    auto* root = SceneObject::Create("Bounds");
    root->transform()->localPosition({0, 3, 0});
    for (float side : {-1.0f, 1.0f}) {
        auto* wall = root->AddComponent<BoxCollider2D>();
        wall->size({1, 6});
        wall->offset({side * 3.5f, 0});
    }
    EXPECT_TRUE(Physics2D::OverlapPoint({-3.5f, 5.5f}));
    EXPECT_TRUE(Physics2D::OverlapPoint({3.9f, 0.5f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 3}));

    // An L shape (concave) is cut into triangles; scale applies to the outline.
    auto* ell = SceneObject::Create("Ell");
    ell->transform()->localScale({2, 2, 1});
    ell->transform()->localPosition({20, 0, 0});
    auto* poly = ell->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
    EXPECT_EQ(poly->shapeCount(), 4);
    EXPECT_TRUE(Physics2D::OverlapPoint({20.5f, 3.5f}));
    EXPECT_TRUE(Physics2D::OverlapPoint({23.5f, 0.5f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({23, 3}));  // the notch
    EXPECT_FALSE(poly->SetPoints({{0, 0}, {1, 0}}));

    auto* square = SceneObject::Create("Square");
    square->transform()->localPosition({40, 0, 0});
    EXPECT_EQ(square->AddComponent<PolygonCollider2D>()->shapeCount(), 1);  // convex: one polygon
}

// Box2D stops the process on the overflowing geometry of astronomically large shapes (a polygon
// point at 3.4e38, read from a level file): such a shape is left out with a warning, and the
// collider's other, reasonable shapes stay.
TEST_F(ColliderTest, AShapeOfAstronomicalSizeIsLeftOutWithAWarning) {
    TestSupport::LogCapture log;
    auto tree = ContentLoader::BuildTemplate(nlohmann::json::parse(R"({"name": "Far", "children": [
        {"name": "Poly", "components": [{"type": "Engine.Rigidbody2D"},
            {"type": "Engine.PolygonCollider2D", "points": [[0, 0], [1, 3.4e38], [0, 1]]}]},
        {"name": "Box", "components": [{"type": "Engine.BoxCollider2D", "size": [1e30, 1]}]},
        {"name": "Ring", "components": [{"type": "Engine.CircleCollider2D", "radius": 1e20}]},
        {"name": "Edge", "components": [{"type": "Engine.EdgeCollider2D", "points": [[0, 0], [2e6, 0]]}]},
        {"name": "Near", "components": [{"type": "Engine.BoxCollider2D", "offset": [5, 5]}]}]})"),
                                             "inline.json");
    SceneObject* far = scene->Adopt(std::move(tree));
    Steps(3);
    for (const char* name : {"Poly", "Box", "Ring", "Edge"}) {
        auto* c = far->transform()->Find(name)->sceneObject()->GetComponent<Collider2D>();
        EXPECT_FALSE(c->hasShape()) << name;
    }
    EXPECT_TRUE(Physics2D::OverlapPoint({5, 5}));
    EXPECT_EQ(log.Count(LogType::Warning), 4);
    EXPECT_TRUE(log.Contains("a shape reaches beyond 1000000 m"));
}

// Far out, Box2D's sums of world coordinates overflow: a dynamic box touching a static one at
// 3e38 m turned not-a-number in the first step, and taking its body away then stopped the process.
// Shapes placed there are left out, the bodies stay finite, and a static collider moved back in
// range gets its shape.
TEST_F(ColliderTest, ShapesPlacedAstronomicallyFarAreLeftOutAndTheBodiesStayFinite) {
    TestSupport::LogCapture log;
    auto tree = ContentLoader::BuildTemplate(nlohmann::json::parse(R"({"name": "Far",
        "transform": {"position": [0, 3e38]}, "children": [
        {"name": "Moving", "components": [{"type": "Engine.Rigidbody2D"}, {"type": "Engine.BoxCollider2D"}]},
        {"name": "Still", "components": [{"type": "Engine.BoxCollider2D"}]}]})"),
                                             "inline.json");
    SceneObject* far = scene->Adopt(std::move(tree));
    SceneObject* moving = far->transform()->Find("Moving")->sceneObject();
    SceneObject* still = far->transform()->Find("Still")->sceneObject();
    Steps(3);
    EXPECT_FALSE(moving->GetComponent<Collider2D>()->hasShape());
    EXPECT_FALSE(still->GetComponent<Collider2D>()->hasShape());
    EXPECT_TRUE(std::isfinite(moving->transform()->position().y));
    EXPECT_EQ(log.Count(LogType::Warning), 2);

    still->transform()->position({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(still->GetComponent<Collider2D>()->hasShape());
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    Object::DestroyImmediate(moving->GetComponent<Rigidbody2D>());  // its collider is rebuilt alone
    EXPECT_FALSE(moving->GetComponent<Collider2D>()->hasShape());
}

// Box2D stops the process when a turning body's inertia about its centre comes out as nothing,
// which single precision gives for a shape far from its body's origin for its size (a box offset
// 5110 m, found by the content fuzz target). The shape is left out with a warning; the body's
// other shapes stay and it falls.
TEST_F(ColliderTest, AShapeTooFarFromItsBodyForItsSizeIsLeftOutWithAWarning) {
    TestSupport::LogCapture log;
    auto tree = ContentLoader::BuildTemplate(nlohmann::json::parse(R"({"name": "Body", "components": [
        {"type": "Engine.Rigidbody2D", "mass": 1},
        {"type": "Engine.BoxCollider2D", "size": [1, 0.5], "offset": [0, 5110]}]})"),
                                             "inline.json");
    SceneObject* body = scene->Adopt(std::move(tree));
    Steps(3);
    EXPECT_FALSE(body->GetComponent<Collider2D>()->hasShape());
    EXPECT_TRUE(log.Contains("a shape lies too far from its body's origin for its size"));

    auto* near = body->AddComponent<CircleCollider2D>();
    Steps(3);
    EXPECT_TRUE(near->hasShape());
    EXPECT_LT(body->transform()->position().y, 0);  // a dynamic body with a shape, falling
}

TEST_F(ColliderTest, DisablingAColliderRemovesItsShape) {
    auto* o = Box("Box", {0, 0}, {1, 1}, false);
    auto* box = o->GetComponent<BoxCollider2D>();
    box->enabled(false);
    EXPECT_FALSE(box->hasShape());
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    box->enabled(true);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    o->SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    box->size({0, 1});  // degenerate while inactive: no shape when it comes back
    o->SetActive(true);
    EXPECT_FALSE(box->hasShape());
}

}  // namespace
