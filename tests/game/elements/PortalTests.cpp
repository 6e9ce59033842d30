// Portals through real triggers: a falling dog comes out of the far portal along its facing with
// its speed; a body that lands inside the exit is not sent back; bees pass, the drawn line does not.
#include "game/bees/Bee.h"
#include "game/elements/Portal.h"
#include "tests/game/elements/ElementFixture.h"

using namespace Game;
using Engine::Vector2;

namespace {

class Portals : public TestSupport::ElementFixture {
protected:
    // A pair: A at `a` turned by `angleA` degrees, B at `b` turned by `angleB`.
    std::pair<Portal*, Portal*> MakePair(Vector2 a, float angleA, Vector2 b, float angleB,
                                         const std::string& extra = "") {
        auto* root = Spawn(R"({"template": "elements/portals", "overrides": [
            {"path": "A", "type": "Engine.Transform", "position": [)" +
                           std::to_string(a.x) + "," + std::to_string(a.y) + R"(], "rotation": )" +
                           std::to_string(angleA) + R"(},
            {"path": "B", "type": "Engine.Transform", "position": [)" +
                           std::to_string(b.x) + "," + std::to_string(b.y) + R"(], "rotation": )" +
                           std::to_string(angleB) + "}" + extra + "]}");
        return {root->transform()->Find("A")->sceneObject()->GetComponent<Portal>(),
                root->transform()->Find("B")->sceneObject()->GetComponent<Portal>()};
    }
};

TEST_F(Portals, ADogFallingIntoAnUpwardPortalLeavesOneFacingRightMovingRight) {
    auto [a, b] = MakePair({-2, 0}, 0, {2, 0}, -90);
    Pawlo* dog = MakeDog(-2, 2);
    Step();
    Release();
    float speedIn = 0;
    ASSERT_TRUE(RunUntil(
        [&, a = a] {
            if (a->sent() == 0) speedIn = dog->body()->velocity().magnitude();
            return a->sent() == 1;
        },
        2));
    EXPECT_NEAR(dog->position().x, 2.9f, 0.05f);
    EXPECT_NEAR(dog->position().y, 0, 0.05f);
    Vector2 v = dog->body()->velocity();
    EXPECT_NEAR(v.x, speedIn, 0.5f);
    EXPECT_NEAR(v.y, 0, 0.5f);
    EXPECT_EQ(b->sent(), 0);
}

// B hangs from a ceiling facing down: the dog comes out of it still falling, right in its mouth.
TEST_F(Portals, ABodyLandingInsideTheExitIsNotSentBack) {
    auto [a, b] =
        MakePair({-2, 0}, 0, {2, 0}, 180, R"(, {"path": "A", "type": "Game.Portal", "_exitDistance": 0})");
    MakeBlock(0, -3, 10, 1);
    Pawlo* dog = MakeDog(-2, 1.5f);
    Step();
    Release();
    RunFor(2);
    EXPECT_EQ(a->sent(), 1);
    EXPECT_EQ(b->sent(), 0);
    EXPECT_NEAR(dog->position().x, 2, 0.1f);  // through B's mouth and down to the floor
    EXPECT_LT(dog->position().y, -1.5f);
}

TEST_F(Portals, ABeePassesAndKeepsHuntingButTheDrawnLineFallsThrough) {
    // A faces left, B up: a bee flying right into A leaves B flying up.
    auto [a, b] = MakePair({-1.5f, 0}, 90, {1.5f, 3}, 0);
    MakeDog(3, 0);
    auto* bee = SpawnAt("elements/bee", -3, 0);
    bee->transform()->Find("Body")->up({1, 0, 0});
    ASSERT_TRUE(RunUntil([&, a = a] { return a->sent() == 1; }, 2));
    EXPECT_NEAR(bee->transform()->position().y, 3.9f, 0.1f);
    EXPECT_GT(bee->GetComponent<Bee>()->movement()->heading().y, 0.9f);

    // A line dropped across B falls on through its mouth (sent, it would leave A heading left).
    Engine::Rigidbody2D* line = DrawStroke({{1, 4}, {1.5f, 4}, {2, 4}});
    RunFor(1);
    EXPECT_LT(line->worldCenterOfMass().y, 1);
    EXPECT_NEAR(line->worldCenterOfMass().x, 1.5f, 0.2f);
}

}  // namespace
