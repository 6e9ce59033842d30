// Bodies in an area: by centre of mass in a turned box, by layer, each once.
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/core/objects/Layers.h"
#include "engine/physics/AreaQuery.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTests::PhysicsFixture;

namespace {

class AreaQueryTest : public PhysicsFixture {
protected:
    std::vector<std::string> In(Vector2 center, Vector2 size, float angle, LayerMask mask) {
        AreaQuery::BodiesInBox(center, size, angle, mask, found);
        std::vector<std::string> names;
        for (Rigidbody2D* rb : found) names.push_back(rb->sceneObject()->name());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<Rigidbody2D*> found;
};

using Names = std::vector<std::string>;

TEST_F(AreaQueryTest, BodiesCountByTheirCentreInATurnedBoxOnceEachAndByLayer) {
    Layers::SetName(8, "Blown");
    Box("Static", {0, 0}, {1, 1}, false);  // no body: never counted
    Box("Kinematic", {0, 1.5f}, {0.5f, 0.5f}, true, RigidbodyType2D::Kinematic);
    auto* twoShapes = Box("TwoShapes", {0, 3});
    twoShapes->AddComponent<BoxCollider2D>()->offset({0.4f, 0});  // centre moves to x 0.2
    Box("Beside", {1.2f, 1.5f}, {0.5f, 0.5f});
    // An arch whose middle (its centre of mass) lies where none of its segments are.
    auto* arch = SceneObject::Create("Arch");
    arch->AddComponent<Rigidbody2D>();
    arch->AddComponent<EdgeCollider2D>()->SetPoints({{-2, -2}, {-2, 2}, {2, 2}, {2, -2}});
    arch->layer(8);
    Physics2D::SyncTransforms();

    LayerMask all = LayerMask::Everything();
    // A tall box along the y axis, then the same box turned a quarter: it lies along x.
    EXPECT_EQ(In({0, 1.5f}, {1, 5}, 0, all), (Names{"Arch", "Kinematic", "TwoShapes"}));
    EXPECT_EQ(found.size(), 3u);  // two shapes, one body
    EXPECT_EQ(In({0, 1.5f}, {1, 5}, 90, all), (Names{"Beside", "Kinematic"}));
    EXPECT_EQ(In({0, 1.5f}, {1, 5}, 0, LayerMask::GetMask({"Blown"})), (Names{"Arch"}));
    EXPECT_EQ(In({0, 1.5f}, {0, 5}, 0, all), Names{});  // an empty box holds nothing
    Body(twoShapes)->simulated(false);
    EXPECT_EQ(In({0, 1.5f}, {1, 5}, 0, all), (Names{"Arch", "Kinematic"}));
}

}  // namespace
