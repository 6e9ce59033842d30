// Hives releasing bees, and bees chasing a dog through real contacts: the push away from the dog,
// braking, flying round the line, freezing when the countdown ends, and the shapes development
// builds draw for them.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Time.h"
#include "engine/render/components/SpriteRenderer.h"
#include "game/bees/Bee.h"
#include "game/bees/Hive.h"
#include "game/data/ConfigFactory.h"
#include "game/dog/Pawlo.h"
#include "tests/framework/core/debug/ShownLines.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;
using Engine::Vector3;
using KilnFramework::Runtime::StaticBus;

namespace {

class Bees : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeCamera();
        draw = MakeDraw(0.5f);
    }
    // A bee at (x, y) whose heading points along (hx, hy).
    Bee* MakeBee(float x, float y, float hx, float hy) {
        auto* bee = SpawnAt("elements/bee", x, y);
        bee->transform()->Find("Body")->up({hx, hy, 0});
        return bee->GetComponent<Bee>();
    }
    Pawlo* MakeDog(float x, float y) { return SpawnAt("elements/dog", x, y)->GetComponent<Pawlo>(); }
    // Runs frames until `done` answers true; answers whether it did within `seconds`.
    template <class F>
    bool RunUntil(F done, double seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    Game::Draw* draw = nullptr;
};

TEST_F(Bees, AHiveReleasesItsBeesAtItsRateAfterTheLineIsReleased) {
    auto* hive = SpawnAt("elements/hive", 2, 0,
                         R"(, "overrides": [{"type": "Game.Hive", "_count": 3, "_spawnRate": 1}])")
                     ->GetComponent<Hive>();
    Step();
    RunFor(2);
    EXPECT_EQ(hive->spawned(), 0);  // nothing before the line is released
    StaticBus<EventDrawComplete>::Post();
    std::vector<double> releases;
    double t = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        int before = hive->spawned();
        Step();
        t += 1.0 / 60;
        if (hive->spawned() > before) releases.push_back(t);
    }
    ASSERT_EQ(releases.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(releases[i], i + 1.0, 1.5 / 60) << "bee " << i;
    EXPECT_EQ(hive->transformCached()->childCount(), 4);  // the picture and the three bees
}

TEST_F(Bees, HivesLeftOfTheCentreAreMirrored) {
    const std::pair<float, bool> cases[] = {{-0.1f, true}, {0, false}, {2, false}};
    for (auto [x, mirrored] : cases) {
        auto* hive = SpawnAt("elements/hive", x, 0);
        EXPECT_EQ(hive->GetComponentInChildren<Engine::SpriteRenderer>()->flipX(), mirrored) << x;
    }
}

// Contact geometry along the x axis: dog at x 3, bee at the origin.
TEST_F(Bees, AContactOnTheDogsSidePushesTheBeeAwayAndOneBehindItOnlyBrakes) {
    struct Case {
        const char* name;
        float blockX;    // a wall one unit wide
        float headingX;  // initial heading
        bool pushed;
    };
    const Case cases[] = {{"wall between bee and dog", 0.8f, 1, true},
                          {"wall behind the bee", -0.8f, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* block = MakeBlock(c.blockX, 0, 1, 1);
        auto* dog = MakeDog(3, 0);
        Bee* bee = MakeBee(0, 0, c.headingX, 0);
        ASSERT_TRUE(RunUntil([&] { return bee->state() == Bee::State::Bounce; }, 1));
        Step();
        float vx = bee->movement()->body()->velocity().x;
        if (c.pushed)
            EXPECT_LT(vx, -1.0f);
        else
            EXPECT_GT(vx, -0.3f);
        Engine::Object::DestroyImmediate(bee->sceneObject());
        Engine::Object::DestroyImmediate(dog->sceneObject());
        Engine::Object::DestroyImmediate(block);
        Step();
    }
}

TEST_F(Bees, ASecondContactRestartsTheBrake) {
    // Pushed off the wall in front, the bee hits the wall behind it.
    MakeBlock(0.8f, 0, 1, 1);
    MakeBlock(-0.8f, 0, 1, 1);
    MakeDog(3, 0);
    Bee* bee = MakeBee(0, 0, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return bee->state() == Bee::State::Bounce; }, 1));
    double bounceStart = 0, t = 0, restartAt = -1;
    float lastPhase = bee->phaseTime();
    while (bee->state() == Bee::State::Bounce && t < 3) {
        Step();
        t += 1.0 / 60;
        if (bee->state() == Bee::State::Bounce && bee->phaseTime() < lastPhase) restartAt = t;
        lastPhase = bee->phaseTime();
    }
    ASSERT_GT(restartAt, bounceStart) << "no second contact";
    EXPECT_GT(t - restartAt, ConfigFactory::beeBounceDuration() - 0.02);
    EXPECT_GT(t, ConfigFactory::beeBounceDuration() + 0.02);
}

struct BlockedCase {
    const char* name;
    bool drawLine;
    Bee::State after;  // what follows the brake when the wall still blocks the way to the dog
};

// Behind a wall the bee flies round a random point of the line; a completed drag that stored no
// point leaves nothing to fly round, so it strikes again.
TEST_F(Bees, AfterTheBrakeABlockedBeeFliesRoundTheLineOrStrikesWithoutOne) {
    const BlockedCase cases[] = {{"line drawn", true, Bee::State::Reposition},
                                 {"no point stored", false, Bee::State::Strike}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostLevelLoaded(nullptr);
        if (c.drawLine) {
            draw->DrawLogic({-0.5f, 1});
            draw->DrawLogic({-0.5f, 2});
        }
        EndDrag(0, 0);
        auto* block = MakeBlock(0.8f, 0, 1, 2);
        auto* dog = MakeDog(3, 0);
        Bee* bee = MakeBee(0, 0, 1, 0);
        ASSERT_TRUE(RunUntil([&] { return bee->state() == Bee::State::Bounce; }, 1));
        ASSERT_TRUE(RunUntil([&] { return bee->state() != Bee::State::Bounce; }, 2));
        EXPECT_EQ(bee->state(), c.after);
        if (c.drawLine) {
            Vector3 r = bee->repositionPoint();
            EXPECT_EQ(r.z, 0.0f);
            bool beyondALinePoint = false;  // one unit past a stored point, away from the dog
            for (Vector3 p : draw->line()->positions()) {
                Vector3 away = p - dog->position();
                beyondALinePoint |= Vector3::Distance(r, p + away / away.magnitude()) < 1e-3f;
            }
            EXPECT_TRUE(beyondALinePoint);
            // It strikes again once close to that point, before the time bound.
            double t = 0;
            while (bee->state() == Bee::State::Reposition && t < 3) {
                Step();
                t += 1.0 / 60;
            }
            EXPECT_EQ(bee->state(), Bee::State::Strike);
            EXPECT_LT(t, ConfigFactory::beeRepositionMaxDuration());
            EXPECT_LT(Vector3::Distance(bee->position(), r), 0.2f + 2 * ConfigFactory::beeSpeed() / 60);
        }
        Engine::Object::DestroyImmediate(bee->sceneObject());
        Engine::Object::DestroyImmediate(dog->sceneObject());
        Engine::Object::DestroyImmediate(block);
        Step();
    }
}

// The heading in the colour of the state, the brake's line of sight to the dog, and while the bee
// flies round the line a line to its target with the circle it must reach.
TEST_F(Bees, DevelopmentBuildsDrawTheHeadingTheSightLineAndTheRepositionTarget) {
    using KilnFramework::Runtime::KilnDebug;
    if constexpr (!KilnDebug::enabled) GTEST_SKIP() << "release builds draw no diagnostics";
    TestSupport::ShownLines shown;
    const auto& lines = shown.lines();
    auto endingAt = [&](Vector3 p) {
        std::vector<KilnDebug::Line> found;
        for (const auto& l : lines)
            if (Vector3::Distance(l.end, p) < 1e-3f) found.push_back(l);
        return found;
    };
    PostLevelLoaded(nullptr);
    draw->DrawLogic({-0.5f, 1});
    draw->DrawLogic({-0.5f, 2});
    EndDrag(0, 0);
    MakeBlock(0.8f, 0, 1, 2);
    Pawlo* dog = MakeDog(3, 0);
    Bee* bee = MakeBee(0, 0, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return bee->movement()->body() && !lines.empty(); }, 1));
    ASSERT_EQ(lines.size(), 1u) << "striking: the heading only";
    EXPECT_NEAR(Vector3::Distance(lines[0].start, bee->position()), 0, 0.1f);
    EXPECT_NEAR(Vector3::Distance(lines[0].start, lines[0].end), 0.6f, 1e-4f);
    const Engine::Color strike = lines[0].color;

    ASSERT_TRUE(RunUntil([&] { return bee->state() == Bee::State::Reposition; }, 3));
    auto sight = endingAt(dog->position());
    ASSERT_EQ(sight.size(), 1u) << "the blocked line of sight, once";
    Vector3 target = bee->repositionPoint();
    auto toTarget = endingAt(target);
    ASSERT_GE(toTarget.size(), 1u);
    EXPECT_NE(toTarget[0].color, strike);
    float around = 0;  // the arrival circle, as an octagon of 45 degree segments
    for (const auto& l : lines)
        if (std::abs(Vector3::Distance(l.start, target) - 0.2f) < 1e-4f) around += Vector3::Distance(l.start, l.end);
    EXPECT_NEAR(around, 8 * 2 * 0.2f * std::sin(3.14159265f / 8), 1e-4f);
}

// A bee turns in the screen plane: with the dog straight behind it (a dog right below a hive)
// it swings round at its turning rate and keeps its full speed, never tipping out of the plane.
TEST_F(Bees, ABeeTurnsInThePlaneEvenWithTheDogStraightBehind) {
    MakeDog(0, -3);
    Bee* bee = MakeBee(0, 0, 0, 1);
    Step();  // the bee picks its dog
    float step = ConfigFactory::beeRotateSpeed() * Engine::Time::fixedDeltaTime();
    for (int i = 1; i <= 5; ++i) {
        Step(1, Engine::Time::fixedDeltaTime());
        Vector3 h = bee->movement()->heading();
        EXPECT_NEAR(h.z, 0.0f, 1e-5f) << "step " << i;
        EXPECT_NEAR(Engine::Vector2(h.x, h.y).magnitude(), 1.0f, 1e-5f) << "step " << i;
        EXPECT_NEAR(std::acos(std::clamp(h.y, -1.0f, 1.0f)), std::min(i * step, 3.14159265f), 1e-3f)
            << "step " << i;
        EXPECT_NEAR(bee->movement()->body()->velocity().magnitude(), ConfigFactory::beeSpeed(), 1e-3f)
            << "step " << i;
    }
}

// A reposition point too far to reach in beeRepositionMaxDuration: the bee gives up on it and
// strikes again once that time has passed.
TEST_F(Bees, ARepositionThatTakesTooLongEndsAfterItsTimeLimit) {
    PostLevelLoaded(nullptr);
    draw->DrawLogic({-8, 4});
    draw->DrawLogic({-8.5f, 4});
    EndDrag(0, 0);
    MakeBlock(0.8f, 0, 1, 2);
    MakeDog(3, 0);
    Bee* bee = MakeBee(0, 0, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return bee->state() == Bee::State::Reposition; }, 2));
    Vector3 target = bee->repositionPoint();
    ASSERT_GT(Vector3::Distance(bee->position(), target),
              ConfigFactory::beeSpeed() * ConfigFactory::beeRepositionMaxDuration() + 0.5f);
    double t = 0;
    while (bee->state() == Bee::State::Reposition && t < 3) {
        Step(1, Engine::Time::fixedDeltaTime());
        t += Engine::Time::fixedDeltaTime();
    }
    EXPECT_EQ(bee->state(), Bee::State::Strike);
    EXPECT_NEAR(t, ConfigFactory::beeRepositionMaxDuration(), 2.5 * Engine::Time::fixedDeltaTime());
    EXPECT_GT(Vector3::Distance(bee->position(), target), 0.2f);
}

// The level may go (a replay, the next level) while a hive is still releasing: the release
// stops with the hive, and no bee appears afterwards.
TEST_F(Bees, AHiveDestroyedMidReleaseReleasesNoMore) {
    auto* hive = SpawnAt("elements/hive", 2, 0,
                         R"(, "overrides": [{"type": "Game.Hive", "_count": 4, "_spawnRate": 0.5}])");
    Step();
    StaticBus<EventDrawComplete>::Post();
    RunFor(1.2);
    ASSERT_EQ(hive->GetComponent<Hive>()->spawned(), 2);
    Engine::Object::Destroy(hive);
    RunFor(3);
    std::vector<Bee*> bees;
    Engine::SceneManager::FindObjectsOfType(bees);
    EXPECT_TRUE(bees.empty());
}

TEST_F(Bees, TheEndOfTheCountdownFreezesBeesWhereTheyAre) {
    MakeDog(3, 3);
    Bee* bee = MakeBee(0, 0, 1, 0);
    RunFor(0.3);
    ASSERT_GT(bee->movement()->body()->velocity().magnitude(), 1.0f);
    StaticBus<EventCountdownComplete>::Post();
    Vector3 at = bee->position();
    RunFor(1);
    EXPECT_FALSE(bee->enabled());
    EXPECT_EQ(bee->movement()->body()->bodyType(), Engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(bee->movement()->body()->velocity(), Engine::Vector2(0, 0));
    EXPECT_LT(Vector3::Distance(bee->position(), at), 1e-4f);
}

}  // namespace
