/*
 * Checks transform hierarchies: composing and inverting placements, reparenting, cached world
 * values and versions, and the quaternion and vector helpers beneath them. Simple cases compare
 * against hand-worked numbers within a tolerance. The cached paths are instead held to the Plain
 * functions, which recompute an answer from local values by walking the parent chain, and that
 * comparison is bit for bit. The order of reads and changes matters: a value has to be read, and
 * so kept, before a change above it can show whether the kept copy is renewed.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
using TransformTest = TestSupport::EngineFixture;

// The tolerance is absolute and applies to each component, so for large coordinates a wider eps
// has to be passed.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// The child's local (1,0,0) is scaled to (2,0,0), turned 90 degrees to (0,2,0), then moved by the
// parent to (10,2,0). Setting its world position to the origin runs this backwards: (-10,0,0)
// turns back to (0,10,0) and halves to (0,5,0).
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

// With true the local position is recomputed: world (1,1,0) less the parent's (5,5,0) gives
// (-4,-4,0). With false the local (1,1,0) stays and the world position shifts to (6,6,0).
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

// World values are kept once read; each change above a transform must reach it, however deep.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    auto* g = SceneObject::Create("g")->transform();
    auto* p = SceneObject::Create("p")->transform();
    auto* other = SceneObject::Create("other")->transform();
    p->SetParent(g, false);
    p->localPosition({1, 0, 0});
    auto detached = SceneObject::CreateDetached("c");
    auto* c = detached->transform();
    c->localPosition({1, 0, 0});
    ExpectNear(c->position(), {1, 0, 0});  // kept while detached
    p->sceneObject()->AttachChild(std::move(detached));
    const struct {
        const char* what;
        std::function<void()> change;
        Vector3 position, up;
    } cases[] = {
        {"attached below p", [] {}, {2, 0, 0}, {0, 1, 0}},
        {"grandparent moved", [&] { g->localPosition({0, 5, 0}); }, {2, 5, 0}, {0, 1, 0}},
        {"grandparent turned", [&] { g->localEulerAngles({0, 0, 90}); }, {0, 7, 0}, {-1, 0, 0}},
        {"parent scaled", [&] { p->localScale({3, 3, 1}); }, {0, 9, 0}, {-1, 0, 0}},
        {"moved under another parent", [&] { c->SetParent(other, false); }, {1, 0, 0}, {0, 1, 0}},
        {"that parent moved", [&] { other->position({0, 0, 4}); }, {1, 0, 4}, {0, 1, 0}},
    };
    // The rows build on each other, so their order is part of the test. By "parent scaled", p
    // stands at (0,6,0) and the child's local (1,0,0) becomes (3,0,0), turned to (0,3,0), which
    // gives (0,9,0). The reads after each change also fill the kept values that the next row must
    // renew.
    for (const auto& k : cases) {
        k.change();
        SCOPED_TRACE(k.what);
        ExpectNear(c->position(), k.position);
        ExpectNear(c->up(), k.up);
    }
}

// The plain walk up the parents, as the arithmetic reads without shortcuts or kept values.
namespace Plain {
// An axis scaled to zero cannot be inverted; it yields 0 rather than an infinity or NaN. The {0,
// 2, 1} placement below depends on this rule.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
// Scale, then rotation, then translation at each level, from the transform outwards to the root.
Vector3 TransformPoint(const Transform* t, Vector3 local) {
    Vector3 p = t->localRotation() * Vector3::Scale(t->localScale(), local) + t->localPosition();
    return t->parent() ? TransformPoint(t->parent(), p) : p;
}
// Undoes the root first and the transform itself last, the reverse of TransformPoint; within a
// level the translation goes first and the scale last.
Vector3 InverseTransformPoint(const Transform* t, Vector3 world) {
    Vector3 in = t->parent() ? InverseTransformPoint(t->parent(), world) : world;
    return SafeDivide(Quaternion::Inverse(t->localRotation()) * (in - t->localPosition()), t->localScale());
}
// Leaves translation out at each level but keeps scale, so the result's length can change.
Vector3 TransformVector(const Transform* t, Vector3 local) {
    Vector3 v = t->localRotation() * Vector3::Scale(t->localScale(), local);
    return t->parent() ? TransformVector(t->parent(), v) : v;
}
// The transform's own rotation and scale play no part here: only its parents act on its local
// position.
Vector3 Position(const Transform* t) {
    return t->parent() ? TransformPoint(t->parent(), t->localPosition()) : t->localPosition();
}
// Groups the product as grandparent * (parent * own). Float products can differ in the last bit
// when regrouped, so the grouping matters to the exact comparison.
Quaternion Rotation(const Transform* t) {
    Quaternion q = t->localRotation();
    for (const Transform* a = t->parent(); a; a = a->parent()) q = a->localRotation() * q;
    return q;
}
// The largest local version on the chain, the transform's own included: local versions 3, 7 and 5
// give 7.
uint64_t WorldVersion(const Transform* t) {
    uint64_t v = 0;
    for (; t; t = t->parent()) v = std::max(v, t->localVersion());
    return v;
}
}  // namespace Plain

// Unlike ==, this tells -0 from 0 and accepts two NaNs with equal bits. T must have no padding,
// whose bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Identity parts are skipped and a child at the origin takes its parent's kept position; both
// must give the plain walk's bits, -0, infinities and odd scales included, and the world
// versions must stay the largest local version up the chain.
TEST_F(TransformTest, WorldValuesAreThePlainWalksToTheLastBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 origin{0, 0, 0};
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // minusZeroTurn differs from a turn with plain zeros only in the sign bits, which a comparison
    // by value would miss.
    const Quaternion still{}, turned = Quaternion::EulerZ(37), minusZeroTurn{-0.0f, 0, -0.0f, 1};
    const Placement placements[] = {
        {origin, still, {1, 1, 1}},
        {{-0.0f, 0, 0}, still, {1, 1, 1}},
        {origin, minusZeroTurn, {1, 1, 1}},
        {{1.5f, -2.25f, 0}, turned, {1, 1, 1}},
        {origin, turned, {0.8f, 0.8f, 1}},
        {origin, still, {-1, 1, 1}},
        {{0, 3, -0.0f}, still, {0, 2, 1}},
        {{1e-30f, -0.5f, 0}, Quaternion::EulerZ(-170), {2, 0.5f, 1}},
    };
    const Vector3 points[] = {origin, {-0.0f, 0, 0}, {0, -0.0f, -0.0f}, {0.3f, -7.1f, 0},
                              {1e30f, -1e-30f, 2}, {inf, 0, 0}, {3, -inf, 1}};
    constexpr int kLevels = 4;
    const int n = static_cast<int>(std::size(placements));
    for (int seed = 0; seed < n * n; ++seed) {
        // Four levels whose placements run through the table, a different mix each round.
        Transform* chain[kLevels];
        for (int level = 0; level < kLevels; ++level) {
            chain[level] = SceneObject::Create("t")->transform();
            if (level > 0) chain[level]->SetParent(chain[level - 1], false);
            // The step between levels grows by one every n seeds. With n = 8, seed 10 steps by 2
            // and picks entries 2, 4, 6 and 0; seeds 56 to 63 step by 8, giving all four levels
            // the same entry.
            const Placement& use = placements[(seed + level * (seed / n + 1)) % n];
            chain[level]->localPosition(use.position);
            chain[level]->localRotation(use.rotation);
            chain[level]->localScale(use.scale);
        }
        // Reads twice (the second answer comes from the kept values), then again after a turn
        // and a move in the middle of the chain.
        for (int pass = 0; pass < 3; ++pass) {
            // The first two passes have filled the kept values by now, so levels 1 to 3 would
            // answer with stale ones if the change did not reach them.
            if (pass == 2) {
                chain[1]->localRotation(placements[(seed + 3) % n].rotation);
                chain[2]->localPosition(placements[(seed + 5) % n].position);
            }
            // Goes from root to leaf, so a parent's world values have already been read when its
            // child asks for them.
            for (Transform* t : chain) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " pass " << pass);
                EXPECT_TRUE(SameBits(t->position(), Plain::Position(t)));
                EXPECT_TRUE(SameBits(t->rotation(), Plain::Rotation(t)));
                EXPECT_EQ(t->worldVersion(), Plain::WorldVersion(t));
                for (Vector3 p : points) {
                    EXPECT_TRUE(SameBits(t->TransformPoint(p), Plain::TransformPoint(t, p)));
                    EXPECT_TRUE(SameBits(t->InverseTransformPoint(p), Plain::InverseTransformPoint(t, p)));
                    EXPECT_TRUE(SameBits(t->TransformVector(p), Plain::TransformVector(t, p)));
                }
            }
        }
        // The world setters give the local values the plain inverse gives.
        Transform* leaf = chain[kLevels - 1];
        const Vector3 world{-0.0f, 2.5f, 0};
        const Vector3 expected = Plain::InverseTransformPoint(leaf->parent(), world);
        leaf->position(world);
        EXPECT_TRUE(SameBits(leaf->localPosition(), expected)) << seed;
        const Quaternion target = Quaternion::EulerZ(12);
        // The setter's result is compared with a normalized quaternion, so leaving out that step
        // on either side could change the last bits.
        const Quaternion local = (Quaternion::Inverse(Plain::Rotation(leaf->parent())) * target).normalized();
        leaf->rotation(target);
        EXPECT_TRUE(SameBits(leaf->localRotation(), local)) << seed;
        Object::DestroyImmediate(chain[0]->sceneObject());
    }
}

// The world version is kept in every transform; each way the hierarchy changes must reach it.
TEST_F(TransformTest, WorldVersionFollowsEveryHierarchyChange) {
    auto* a = SceneObject::Create("a")->transform();
    auto* b = SceneObject::Create("b")->transform();
    auto detached = SceneObject::CreateDetached("c");
    auto* c = detached->transform();
    auto grandchild = SceneObject::CreateDetached("d");
    auto* d = grandchild->transform();
    // d joins c while c is still detached, so the first case has to carry b's version down two
    // levels at once.
    detached->AttachChild(std::move(grandchild));
    a->localPosition({1, 0, 0});
    b->localPosition({2, 0, 0});
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"attached under b", [&] { b->sceneObject()->AttachChild(std::move(detached)); }},
        {"a touched after", [&] { a->localScale({2, 2, 1}); }},
        {"moved under a, local kept", [&] { c->SetParent(a, false); }},
        {"b touched", [&] { b->localPosition({3, 0, 0}); }},
        {"made a root", [&] { c->SetParent(nullptr, false); }},
        {"d touched", [&] { d->localPosition({0, 1, 0}); }},
        {"under b again", [&] { c->SetParent(b, true); }},
    };
    // Changes accumulate, and all four transforms are checked after each one. As the expected
    // version is recomputed from the current parents, a value left over from a former parent fails
    // just as one not yet raised does.
    for (const auto& k : cases) {
        k.change();
        SCOPED_TRACE(k.what);
        for (Transform* t : {a, b, c, d}) EXPECT_EQ(t->worldVersion(), Plain::WorldVersion(t));
    }
}

// Angles come back in the range from 0 up to 360: -90 reads as 270 and 370 as 10.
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
    // The bitwise comparison is what lets the infinity and NaN inputs be tested, since a NaN
    // result never equals itself under ==.
    const float angles[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 0.5f, -90.0f, 179.99f, 180.0f, -180.0f, 359.0f,
                            720.5f, -1234.567f, 3.4e38f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float a : angles) {
        const Quaternion expected = Quaternion::Euler(0, 0, a), actual = Quaternion::EulerZ(a);
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << a;
    }
}

// The step is in radians and the two directions are 90 degrees apart. 30 degrees therefore stops a
// third of the way, while 3.0 radians, about 172 degrees, must stop at the target instead of
// passing it.
TEST_F(TransformTest, RotateTowardsTurnsByAtMostTheStep) {
    Vector3 from{0, 1, 0}, to{1, 0, 0};
    Vector3 r = Vector3::RotateTowards(from, to, Mathf::Deg2Rad * 30, 0);
    EXPECT_NEAR(Vector3::Angle(from, r), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.0f, 1e-5f);
    // A step larger than the angle lands exactly on the target direction.
    ExpectNear(Vector3::RotateTowards(from, to, 3.0f, 0), to);
}
