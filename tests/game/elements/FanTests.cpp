// Fans through real bodies and bees: a dog in the stream is lifted and held aloft, one beside it or
// in a solid's lee is not; a bee crossing the stream drifts downwind; a strong head wind keeps a
// bee off its dog.
#include "game/elements/Fan.h"
#include "tests/framework/core/debug/ShownLines.h"
#include "tests/game/elements/ElementFixture.h"

using namespace Game;

namespace {

class Fans : public TestSupport::ElementFixture {
protected:
    // A fan at (x, y) turned by `angle` degrees with the given field overrides.
    Fan* MakeFan(float x, float y, float angle, const std::string& fields = R"("_length": 4)") {
        return Place("elements/fan", x, y, angle, R"(, "overrides": [{"type": "Game.Fan", )" + fields + "}]")
            ->GetComponent<Fan>();
    }
};

TEST_F(Fans, ADogInTheStreamIsHeldAloftWhileOneBesideItOrInALeeFalls) {
    MakeBlock(0, -4.5f, 10, 1);  // the floor, top at -4
    MakeFan(-2.5f, -4, 0);       // blowing up from the floor, up to y 0
    MakeFan(2, -4, 0);
    MakeBlock(2, -2.3f, 0.6f, 0.2f);  // a shelf over the second fan's mouth: the lee
    Pawlo* lifted = MakeDog(-2.5f, -3.2f);
    Pawlo* beside = MakeDog(-1, -3.2f);
    Pawlo* sheltered = MakeDog(2, -2.2f + 0.47f);
    Step();
    Release();
    float lowest = 0, highest = -10;
    RunFor(2);
    for (int i = 0; i < 120; ++i) {  // the next two seconds
        Step();
        lowest = std::min(lowest, lifted->position().y);
        highest = std::max(highest, lifted->position().y);
    }
    EXPECT_GT(lowest, -2.5f);  // aloft all along, near the top of the stream
    EXPECT_LT(highest, 1.5f);
    EXPECT_NEAR(beside->position().y, -4 + 0.45f, 0.05f);
    EXPECT_NEAR(sheltered->position().y, -2.2f + 0.45f, 0.05f);
}

// A long line lying on a shelf beside the stream, its end over the mouth: its middle is outside
// the stream, so it is not blown, and the dog above its end is in its lee.
TEST_F(Fans, TheDrawnLineOverTheMouthShieldsWhatIsAboveIt) {
    MakeFan(0, -4, 0);
    MakeBlock(2.5f, -3.25f, 3.8f, 0.5f);  // the shelf, top at -3, from x 0.6 to 4.4
    Pawlo* dog = MakeDog(0, -1.5f);
    DrawStroke({{-0.6f, -2.9f}, {1, -2.9f}, {2.5f, -2.9f}, {3.8f, -2.9f}});
    float highest = -10;
    for (int i = 0; i < 120; ++i) {
        Step();
        highest = std::max(highest, dog->position().y);
    }
    EXPECT_LE(highest, -1.5f + 1e-3f);
    EXPECT_NEAR(dog->position().y, -2.9f + 0.45f, 0.1f);  // resting on the line's end
}

TEST_F(Fans, ABeeCrossingTheStreamDriftsDownwind) {
    MakeFan(4, 0, 90, R"("_length": 8, "_width": 2)");  // blowing toward -x over y -1 to 1
    Pawlo* dog = MakeDog(0, 6);
    auto* bee = SpawnAt("elements/bee", 0, -3);
    bee->transform()->Find("Body")->up({0, 1, 0});
    Step();
    Release();
    dog->StopRigidbody();  // the dog stays where it is, the bee flies up at it
    ASSERT_TRUE(RunUntil([&] { return bee->transform()->position().y > 1.2f; }, 3));
    EXPECT_LT(bee->transform()->position().x, -0.5f);
}

TEST_F(Fans, AStrongHeadWindKeepsABeeOffItsDog) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        Fan* fan = MakeFan(3.5f, 0, 90, R"("_length": 6, "_width": 2, "_windSpeed": 10)");
        Pawlo* dog = MakeDog(2.2f, 0);
        auto* bee = SpawnAt("elements/bee", -2.5f, 0);
        bee->transform()->Find("Body")->up({1, 0, 0});
        Step();
        if (running) Release();
        dog->StopRigidbody();
        RunFor(4);
        EXPECT_EQ(fan->isRunning(), running);
        EXPECT_EQ(dog->isKilled(), !running);
        for (auto* o : {fan->sceneObject(), dog->sceneObject(), bee}) Engine::Object::DestroyImmediate(o);
        Step();
    }
}

// Development builds draw the stream's outline and the push on the dog as an arrow up from it.
TEST_F(Fans, DevelopmentBuildsDrawTheStreamAndEachPush) {
    using KilnFramework::Runtime::KilnDebug;
    if constexpr (!KilnDebug::enabled) GTEST_SKIP() << "release builds draw no diagnostics";
    TestSupport::ShownLines shown;
    MakeFan(0, -3, 0);  // length 4, width 1
    Pawlo* dog = MakeDog(0, -2);
    Step();
    EXPECT_TRUE(shown.lines().empty());  // idle until the line is released
    Release();
    ASSERT_TRUE(RunUntil([&] { return !shown.lines().empty(); }, 0.5));
    float outline = 0;
    int arrows = 0;
    for (const auto& l : shown.lines()) {
        if (Engine::Vector3::Distance(l.start, dog->position()) < 0.05f && l.end.y > l.start.y)
            ++arrows;
        else
            outline += Engine::Vector3::Distance(l.start, l.end);
    }
    EXPECT_NEAR(outline, 2 * (4 + 1), 1e-3f);
    EXPECT_EQ(arrows, 1);
}

}  // namespace
