// Elements on hinges: the seesaw tips under a dog within its limits, the trapdoor waits for the
// line and then drops what stands on it, the spinner turns at its motor's speed once released.
#include "engine/physics/HingeJoint2D.h"
#include "tests/game/elements/ElementFixture.h"

using namespace Game;

namespace {

class HingedElements : public TestSupport::ElementFixture {
protected:
    static Engine::HingeJoint2D* Hinge(Engine::SceneObject* o) {
        return o->GetComponentInChildren<Engine::HingeJoint2D>();
    }
};

TEST_F(HingedElements, ADogDroppedOnOneEndOfASeesawTipsItDownToItsLimit) {
    MakeBlock(0, -4.5f, 10, 1);  // top at -4
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        auto* seesaw = SpawnAt("elements/seesaw", 0, -4 + 0.93f);
        Pawlo* dog = MakeDog(1.2f * side, -3.07f + 0.125f + 0.47f + 1);
        Step();
        EXPECT_NEAR(Hinge(seesaw)->jointAngle(), 0, 0.5f);  // balanced until the dog comes
        Release();
        float deepest = 0;  // toward the dog's side: clockwise (negative) on the right
        for (int i = 0; i < 120; ++i) {
            Step();
            float angle = Hinge(seesaw)->jointAngle();
            ASSERT_LE(std::abs(angle), 25.5f);  // within the limits
            deepest = std::max(deepest, -angle * side);
        }
        EXPECT_GT(deepest, 24);
        Engine::Vector3 pivot = seesaw->transform()->Find("Plank")->position();
        EXPECT_NEAR(pivot.x, 0, 0.02f);
        EXPECT_NEAR(pivot.y, -3.07f, 0.02f);
        EXPECT_FALSE(dog->isKilled());
        for (auto* o : {seesaw, dog->sceneObject()}) Engine::Object::DestroyImmediate(o);
        Step();
    }
}

TEST_F(HingedElements, ATrapdoorWaitsForTheLineThenSwingsDownAndDropsTheDog) {
    // Hinged at its left end, (-1.5, 0); the plank's centre is 1.5 to the right of it.
    auto* door = SpawnAt("elements/hinged_plank", 0, 0);
    Pawlo* dog = MakeDog(0.8f, 0.125f + 0.47f);
    RunFor(1);
    EXPECT_NEAR(Hinge(door)->jointAngle(), 0, 0.1f);
    Release();
    RunFor(2);
    EXPECT_NEAR(Hinge(door)->jointAngle(), -90, 5);  // hanging from its hinge
    EXPECT_NEAR(door->transform()->position().x, -1.5f, 0.15f);
    EXPECT_LT(dog->position().y, -2);
}

TEST_F(HingedElements, TheSpinnerTurnsAtItsMotorSpeedOnceTheLineIsReleased) {
    auto* spinner = SpawnAt("elements/spinner", 0, 0);
    RunFor(1);
    EXPECT_NEAR(Hinge(spinner)->jointAngle(), 0, 0.1f);
    Release();
    RunFor(1);
    EXPECT_NEAR(Hinge(spinner)->jointAngle(), 90, 4);
    EXPECT_NEAR(Hinge(spinner)->jointSpeed(), 90, 1);
}

}  // namespace
