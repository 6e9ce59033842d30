// The moving platform: where it stands over time in both modes, that it waits for the line, that
// it carries a dog standing on it, and that the end of the countdown stops it.
#include <cmath>
#include "game/elements/MovingPlatform.h"
#include "tests/game/elements/ElementFixture.h"

using namespace Game;
using Engine::Vector2;
using KilnFramework::Runtime::StaticBus;

namespace {

class MovingPlatforms : public TestSupport::ElementFixture {
protected:
    MovingPlatform* MakePlatform(float x, float y, const std::string& fields) {
        return SpawnAt("elements/moving_platform", x, y,
                       R"(, "overrides": [{"type": "Game.MovingPlatform", )" + fields + "}]")
            ->GetComponent<MovingPlatform>();
    }
};

TEST_F(MovingPlatforms, ThePathIsRunAtTheSpeedWithPausesBackAndForthOrRound) {
    struct Case {
        const char* name;
        std::string fields;
        std::vector<std::pair<float, Vector2>> at;  // seconds after the release, offset from the start
    };
    const float round = 2 + 2 + std::sqrt(8.0f);  // out along x, up, and back on the diagonal
    const Case cases[] = {
        {"ping-pong",
         R"("_path": [[2, 0]], "_speed": 1, "_pause": 0.5)",
         {{0, {0, 0}}, {1, {1, 0}}, {2.2f, {2, 0}}, {3.5f, {1, 0}}, {4.7f, {0, 0}}, {6, {1, 0}}}},
        {"delayed",
         R"("_path": [[2, 0]], "_speed": 1, "_pause": 0.5, "_delay": 1)",
         {{0.9f, {0, 0}}, {1.5f, {0.5f, 0}}}},
        {"loop",
         R"("_path": [[2, 0], [2, 2]], "_speed": 2, "_pause": 0.5, "_mode": "Loop")",
         {{0.5f, {1, 0}}, {1.5f, {2, 1}}, {round / 2 + 0.2f, {0, 0}}, {round / 2 + 1, {1, 0}}}},
        {"eased",  // a second to full speed and a second to stop at each end
         R"("_path": [[2, 0]], "_speed": 1, "_pause": 0.5, "_ramp": 1)",
         {{0.5f, {0.125f, 0}}, {1, {0.5f, 0}}, {2, {1.5f, 0}}, {3.2f, {2, 0}}, {4, {1.875f, 0}}}},
        {"eased, too short to reach the speed",
         R"("_path": [[0.5, 0]], "_speed": 1, "_pause": 0.5, "_ramp": 1)",
         {{0.5f, {0.125f, 0}}, {1, {0.4142f, 0}}, {1.6f, {0.5f, 0}}}},
        {"no speed", R"("_path": [[2, 0]], "_speed": 0)", {{1, {0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MovingPlatform* platform = MakePlatform(1, 2, c.fields);
        Step();
        for (auto [t, offset] : c.at) {
            Vector2 p = platform->PositionAt(t);
            EXPECT_NEAR(p.x, 1 + offset.x, 1e-4f) << "at " << t;
            EXPECT_NEAR(p.y, 2 + offset.y, 1e-4f) << "at " << t;
        }
        Engine::Object::DestroyImmediate(platform->sceneObject());
    }
}

// A crate rides along; a dog, being round, would roll back on a platform that starts moving.
TEST_F(MovingPlatforms, ItWaitsForTheLineThenCarriesWhatStandsOnItAndStopsAtTheEndOfTheCountdown) {
    MovingPlatform* platform = MakePlatform(-2, 0, R"("_path": [[3, 0]], "_speed": 1.5, "_pause": 1)");
    auto* crate = SpawnAt("elements/crate", -2, 0.15f + 0.3f,
                          R"(, "overrides": [{"type": "Engine.BoxCollider2D", "size": [0.6, 0.6]}],
                          "components": [{"type": "Game.HeldProp"}])");
    RunFor(1);
    EXPECT_FALSE(platform->isRunning());
    EXPECT_NEAR(platform->position().x, -2, 1e-4f);
    Release();
    RunFor(2);
    EXPECT_NEAR(platform->position().x, 1, 0.05f);
    EXPECT_NEAR(crate->transform()->position().x, 1, 0.2f);  // carried along (slipping a little at the start)
    EXPECT_GT(crate->transform()->position().y, 0.4f);
    StaticBus<EventCountdownComplete>::Post();
    Engine::Vector3 stopped = platform->position();
    RunFor(1.5);
    EXPECT_LT(Engine::Vector3::Distance(platform->position(), stopped), 1e-4f);
}

// Eased into its run, a narrow platform still leaves a dog behind (it rolls back and drops off),
// but a cap drawn over the dog with its feet on the platform grips it and holds the dog on.
TEST_F(MovingPlatforms, ACapWithItsFeetOnAnEasedPlatformCarriesTheDogThatWouldRollOff) {
    for (bool capped : {false, true}) {
        SCOPED_TRACE(capped ? "capped" : "alone");
        auto* platform = SpawnAt("elements/moving_platform", -2, 0,
                                 R"(, "overrides": [{"type": "Engine.BoxCollider2D", "size": [1.4, 0.3]},
                                 {"type": "Game.MovingPlatform", "_path": [[3, 0]], "_speed": 1.5, "_pause": 0.5,
                                 "_ramp": 0.6}])");
        Pawlo* dog = MakeDog(-2, 0.15f + 0.47f);
        Step();
        if (capped)
            DrawStroke({{-2.58f, 0.27f},
                        {-2.58f, 1.0f},
                        {-2.4f, 1.45f},
                        {-2, 1.6f},
                        {-1.6f, 1.45f},
                        {-1.42f, 1.0f},
                        {-1.42f, 0.27f}});
        else
            Release();
        RunFor(2.5);
        if (capped) {
            EXPECT_NEAR(dog->position().x, 1, 0.3f);
            EXPECT_GT(dog->position().y, 0.4f);
        } else {
            EXPECT_LT(dog->position().y, -0.5f);
        }
        Engine::Object::DestroyImmediate(dog->sceneObject());
        Engine::Object::DestroyImmediate(platform);
        Step();
    }
}

}  // namespace
