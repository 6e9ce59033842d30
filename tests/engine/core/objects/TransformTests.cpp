#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
using TransformTest = TestSupport::EngineFixture;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TransformTest, WorldPlacementComposesParents) {
    auto* p = SceneObject::Create("p")->transform();
    auto* c = SceneObject::Create("c")->transform();
    c->SetParent(p, false);
    p->position({10, 0, 0});
    p->localEulerAngles({0, 0, 90});
    p->localScale({2, 2, 1});
    c->localPosition({1, 0, 0});
    ExpectNear(c->position(), {10, 2, 0});
    ExpectNear(c->up(), {-1, 0, 0});
    c->position({0, 0, 0});
    ExpectNear(c->localPosition(), {0, 5, 0});
    ExpectNear(p->InverseTransformPoint(p->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    auto* p = SceneObject::Create("p")->transform();
    p->position({5, 5, 0});
    auto* a = SceneObject::Create("a")->transform();
    auto* b = SceneObject::Create("b")->transform();
    a->position({1, 1, 0});
    b->position({1, 1, 0});
    a->SetParent(p, true);
    b->SetParent(p, false);
    ExpectNear(a->position(), {1, 1, 0});
    ExpectNear(a->localPosition(), {-4, -4, 0});
    ExpectNear(b->position(), {6, 6, 0});
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->Find("a"), a);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, out;
    };
    for (Case c : {Case{{0, 0, 30}, {0, 0, 30}}, Case{{0, 0, -90}, {0, 0, 270}}, Case{{10, 20, 30}, {10, 20, 30}},
                   Case{{0, 0, 370}, {0, 0, 10}}}) {
        Quaternion q = Quaternion::Euler(c.in);
        ExpectNear(q.eulerAngles(), c.out, 1e-3f);
    }
}

// Physics write-back and the bees turn about z alone through EulerZ: the same bits as Euler.
TEST(Quaternion, EulerZGivesEulerAboutZToTheLastBit) {
    const float angles[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 0.5f, -90.0f, 179.99f, 180.0f, -180.0f, 359.0f,
                            720.5f, -1234.567f, 3.4e38f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float a : angles) {
        const Quaternion expected = Quaternion::Euler(0, 0, a), actual = Quaternion::EulerZ(a);
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << a;
    }
}

TEST_F(TransformTest, RotateTowardsTurnsByAtMostTheStep) {
    Vector3 from{0, 1, 0}, to{1, 0, 0};
    Vector3 r = Vector3::RotateTowards(from, to, Mathf::Deg2Rad * 30, 0);
    EXPECT_NEAR(Vector3::Angle(from, r), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.0f, 1e-5f);
    // A step larger than the angle lands exactly on the target direction.
    ExpectNear(Vector3::RotateTowards(from, to, 3.0f, 0), to);
}
