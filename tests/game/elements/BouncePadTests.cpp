// The bouncy pad: what lands on its top face leaves at the pad's launch speed whatever its fall;
// a touch on its side is an ordinary contact; the drawn line bounces like any body, and the line
// laid on the pad rests there and deadens it.
#include "game/elements/BouncePad.h"
#include "tests/game/elements/ElementFixture.h"

using namespace Game;

namespace {

class BouncePads : public TestSupport::ElementFixture {
protected:
    // A pad whose top face is at y 0.2, standing on a floor.
    BouncePad* MakePad() {
        MakeBlock(0, -0.7f, 10, 1);
        return SpawnAt("elements/bounce_pad", 0, 0)->GetComponent<BouncePad>();
    }
};

TEST_F(BouncePads, ADogLandingOnThePadLeavesAtTheLaunchSpeedWhateverItsFall) {
    for (float drop : {0.3f, 2.5f}) {
        SCOPED_TRACE(drop);
        BouncePad* pad = MakePad();
        Pawlo* dog = MakeDog(0.1f, 0.2f + 0.47f + drop);
        Step();
        Release();
        ASSERT_TRUE(RunUntil([&] { return dog->body()->velocity().y > 0; }, 2));
        EXPECT_NEAR(dog->body()->velocity().y, 9, 0.25f);
        EXPECT_EQ(pad->launches(), 1);
        float peak = 0;
        RunUntil(
            [&] {
                peak = std::max(peak, dog->position().y);
                return dog->body()->velocity().y < 0;
            },
            2);
        EXPECT_NEAR(peak, 0.2f + 0.45f + 81 / (2 * 9.81f), 0.3f);  // v² / 2g above the pad
        for (auto* o : {dog->sceneObject(), pad->sceneObject()}) Engine::Object::DestroyImmediate(o);
        Step();
    }
}

TEST_F(BouncePads, ABodyStrikingThePadsSideIsNotLaunched) {
    BouncePad* pad = MakePad();
    auto* crate = SpawnAt("elements/crate", -1.5f, 0.01f,
                          R"(, "overrides": [{"type": "Engine.BoxCollider2D", "size": [0.4, 0.4]}])");
    Step();
    Body(crate)->velocity({5, 0});
    RunFor(1);
    EXPECT_EQ(pad->launches(), 0);
    EXPECT_LT(crate->transform()->position().x, -0.65f);  // stopped at the pad's side
    EXPECT_LT(crate->transform()->position().y, 0.3f);
}

TEST_F(BouncePads, TheDrawnLineBouncesOffThePad) {
    BouncePad* pad = MakePad();
    Engine::Rigidbody2D* line = DrawStroke({{-0.4f, 1}, {0, 1}, {0.4f, 1}});
    EXPECT_TRUE(RunUntil([&] { return line->velocity().y > 8; }, 2));
    EXPECT_EQ(pad->launches(), 1);
}

TEST_F(BouncePads, ALineLaidOnThePadRestsThereAndTheDogLandsOnItWithoutALaunch) {
    BouncePad* pad = MakePad();
    Pawlo* dog = MakeDog(0, 2.5f);
    Engine::Rigidbody2D* line = DrawStroke({{-0.8f, 0.35f}, {0, 0.35f}, {0.8f, 0.35f}});
    float fastestUp = 0;
    RunUntil(
        [&] {
            fastestUp = std::max(fastestUp, dog->body()->velocity().y);
            return false;
        },
        2);
    EXPECT_EQ(pad->launches(), 0);
    EXPECT_LT(fastestUp, 2.0f);  // at most a small rebound off the line
    EXPECT_LT(std::fabs(line->velocity().y), 0.2f);
    EXPECT_LT(dog->position().y, 1.3f);  // resting on the line, on the pad
}

}  // namespace
