// The breakable crate through real contacts: a hard landing or a heavy blow breaks it, a soft one
// and bees do not; broken, it leaves the world and its pieces fly apart and go.
#include "engine/physics/Physics2D.h"
#include "game/elements/BreakableCrate.h"
#include "tests/game/elements/ElementFixture.h"

using namespace Game;

namespace {

class BreakableCrates : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        floor = MakeBlock(0, -0.5f, 10, 1);  // top at y 0
    }
    // A crate 0.8 wide whose bottom is `drop` above the floor.
    BreakableCrate* MakeCrate(float x, float drop) {
        return SpawnAt("elements/crate_breakable", x, 0.4f + drop)->GetComponent<BreakableCrate>();
    }
    Engine::SceneObject* floor = nullptr;
};

TEST_F(BreakableCrates, AHardLandingBreaksItAndASoftOneDoesNot) {
    // Impact: the crate's 2 kg times its landing speed against the immovable floor, 4 to break.
    const std::pair<float, bool> cases[] = {{0.1f, false}, {2, true}};
    for (auto [drop, breaks] : cases) {
        SCOPED_TRACE(drop);
        BreakableCrate* crate = MakeCrate(0, drop);
        RunFor(1.2);
        EXPECT_EQ(crate->isBroken(), breaks);
        EXPECT_EQ(crate->sceneObject()->activeSelf(), !breaks);
        Engine::Object::DestroyImmediate(crate->sceneObject());
        Step();
    }
}

TEST_F(BreakableCrates, AFallingDogBreaksItWhereBeesOnlyBounceOff) {
    BreakableCrate* struck = MakeCrate(-2, 0.01f);
    BreakableCrate* stung = MakeCrate(2, 0.01f);
    MakeDog(3.5f, 0.47f);  // the bees' target, behind the second crate
    for (float y : {0.2f, 0.4f, 0.6f}) {
        auto* bee = SpawnAt("elements/bee", 0, y);
        bee->transform()->Find("Body")->up({1, 0, 0});
    }
    Step();  // the bees have chosen their dog before the second one comes
    Pawlo* falling = MakeDog(-2, 0.8f + 0.47f + 2.5f);
    Step();
    Release();
    RunFor(2);
    EXPECT_TRUE(struck->isBroken());  // 2/3 kg of reduced mass at 7 m/s
    EXPECT_FALSE(stung->isBroken());
    EXPECT_FALSE(falling->isKilled());
}

TEST_F(BreakableCrates, TheDrawnLineDroppedFromHighEnoughBreaksIt) {
    BreakableCrate* crate = MakeCrate(0, 0.01f);
    RunFor(0.5);
    DrawStroke({{-0.6f, 2.4f}, {0, 2.4f}, {0.6f, 2.4f}});  // 1.6 above the crate's top
    RunFor(1.5);
    EXPECT_TRUE(crate->isBroken());
}

TEST_F(BreakableCrates, ABrokenCrateLeavesTheWorldAndItsPiecesFlyApartAndGo) {
    BreakableCrate* crate = MakeCrate(0, 0.01f);
    Engine::SceneObject* root = crate->sceneObject();
    Engine::Transform* pieces = root->transform()->Find("Pieces");
    RunFor(0.5);
    ASSERT_EQ(Engine::Physics2D::OverlapPoint({0, 0.4f}), root->GetComponent<Engine::Collider2D>());
    crate->Break();
    Engine::Physics2D::SyncTransforms();
    EXPECT_EQ(Engine::Physics2D::OverlapPoint({0, 0.4f}), nullptr);  // the line and bees pass here now
    EXPECT_FALSE(root->activeSelf());
    ASSERT_TRUE(pieces->sceneObject()->activeInHierarchy());
    EXPECT_NE(pieces->parent(), root->transform());
    Engine::Ref<Engine::SceneObject> gone(pieces->sceneObject());
    std::vector<float> xs;
    RunFor(0.5);
    for (int i = 0; i < pieces->childCount(); ++i) xs.push_back(pieces->GetChild(i)->position().x);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_LT(std::min(xs[0], xs[2]), -0.5f);  // the left pieces fly left, the right ones right
    EXPECT_GT(std::max(xs[1], xs[3]), 0.5f);
    RunFor(1);
    EXPECT_FALSE(gone);  // destroyed after their lifetime
}

}  // namespace
