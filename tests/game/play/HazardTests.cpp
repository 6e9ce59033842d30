// How dogs die and bees disappear: stings, spikes, killing and harmless water, through real
// contacts.
#include "engine/anim/SkeletonAnimation.h"
#include "game/bees/Bee.h"
#include "game/dog/Pawlo.h"
#include "game/dog/PawloAnimation.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;
using KilnFramework::Runtime::StaticBus;

namespace {

// Dogs, bees and hazards are spawned from their real templates at chosen positions, and physics
// time then runs until they touch. Outcomes are read from the dog's killed flag, its current clip,
// whether its object is active, and the number of death events. A dog hangs still until the
// draw-complete event is posted, so tests that need it to fall post that event first.
class Hazards : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeCamera();
    }
    Pawlo* MakeDog(float x, float y) { return SpawnAt("elements/dog", x, y)->GetComponent<Pawlo>(); }
    static std::string Clip(Pawlo* dog) {
        return dog->GetComponent<PawloAnimation>()->skeleton()->currentClipName(0);
    }
    // Listens for the whole test, so a test that loops over cases has to clear it in each round.
    TestSupport::Heard<EventPawloDie> deaths;
};

// Dying and disappearing are separate results: killing water leaves the dog visible in its "die"
// clip, while spikes deactivate it and its clip stays "idle".
struct FallCase {
    const char* name;
    const char* hazard;
    std::string extra;  // template overrides
    bool dies;
    bool gone;  // deactivated
    const char* clip;
};

// The dog is held until the line is released, then falls onto what lies below it.
TEST_F(Hazards, ADogFallingOntoAHazardDiesOnceOrSurvivesHarmlessWater) {
    const FallCase cases[] = {
        {"spikes", "elements/spikes", "", true, true, "idle"},
        {"killing water", "elements/water", "", true, false, "die"},
        {"harmless water", "elements/water", R"(, "overrides": [{"type": "Game.Water", "_isKill": false}])",
         false, false, "idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deaths.events.clear();
        auto* hazard = SpawnAt(c.hazard, 0, -2, c.extra);
        auto* floor = MakeBlock(0, -3, 4, 1);  // catches the dog in harmless water
        Pawlo* dog = MakeDog(0, 0);
        RunFor(0.5);
        // Half a second of free fall would move the dog by far more than this tolerance, so the
        // check proves that it is held.
        EXPECT_LT(std::abs(dog->position().y), 1e-4f);  // held still before the line is released
        StaticBus<EventDrawComplete>::Post();
        RunFor(2);
        EXPECT_EQ(deaths.count(), c.dies ? 1u : 0u);
        EXPECT_EQ(dog->isKilled(), c.dies);
        EXPECT_EQ(dog->sceneObject()->activeSelf(), !c.gone);
        EXPECT_EQ(Clip(dog), c.clip);
        // Everything spawned is removed before the next case, so its draw-complete event releases
        // one dog only and no old floor or hazard is in the way.
        Engine::Object::DestroyImmediate(dog->sceneObject());
        Engine::Object::DestroyImmediate(floor);
        Engine::Object::DestroyImmediate(hazard);
        Step();
    }
}

TEST_F(Hazards, KillsAreIdempotentAndSpikesHideADeadDogWithoutASecondDeath) {
    Pawlo* dog = MakeDog(0, 0);
    Step();
    dog->KillSting();
    dog->KillSting();
    // A different cause of death changes nothing either: the first kill alone posts the event.
    dog->KillDrown();
    EXPECT_EQ(deaths.count(), 1u);
    EXPECT_EQ(Clip(dog), "die");
    // Spikes still act on a dog that is already dead, but only by deactivating it; the count of
    // deaths stays at one.
    dog->KillSpike();
    EXPECT_FALSE(dog->sceneObject()->activeSelf());
    EXPECT_EQ(deaths.count(), 1u);
}

TEST_F(Hazards, ABeeThatTouchesADogStingsIt) {
    Pawlo* dog = MakeDog(2, 0);
    auto* bee = SpawnAt("elements/bee", 0, 0);
    // Turns the body's up axis to +x, towards the dog at x = 2.
    bee->transform()->Find("Body")->up({1, 0, 0});
    RunFor(2);
    EXPECT_TRUE(dog->isKilled());
    EXPECT_EQ(deaths.count(), 1u);
    EXPECT_EQ(Clip(dog), "die");
}

TEST_F(Hazards, BeesTouchingSpikesOrAnyWaterDisappear) {
    const std::pair<const char*, std::string> cases[] = {
        {"elements/spikes", ""},
        {"elements/water", ""},
        {"elements/water", R"(, "overrides": [{"type": "Game.Water", "_isKill": false}])"},
    };
    for (const auto& [hazardTemplate, extra] : cases) {
        SCOPED_TRACE(hazardTemplate + extra);
        Pawlo* dog = MakeDog(3, 0);
        // The hazard at x = 1.2 lies between the bee at 0 and the dog at 3, so a bee that passed
        // through it could go on and sting the dog. The dog's survival therefore also shows that
        // the bee was stopped on the way.
        auto* hazard = SpawnAt(hazardTemplate, 1.2f, 0, extra);
        auto* bee = SpawnAt("elements/bee", 0, 0);
        bee->transform()->Find("Body")->up({1, 0, 0});
        RunFor(1.5);
        EXPECT_FALSE(bee->activeSelf());
        EXPECT_FALSE(dog->isKilled());
        for (auto* o : {bee, hazard, dog->sceneObject()}) Engine::Object::DestroyImmediate(o);
        Step();
    }
}

TEST_F(Hazards, TheEndOfTheCountdownFreezesDogsAndOnlyTheLivingCelebrate) {
    Pawlo* alive = MakeDog(-1, 0);
    Pawlo* dead = MakeDog(1, 0);
    Step();
    // Releases the dogs so that they are falling when the countdown ends. There is no floor here,
    // so only the freeze can stop the living one.
    StaticBus<EventDrawComplete>::Post();
    RunFor(0.3);
    dead->KillSting();
    StaticBus<EventCountdownComplete>::Post();
    // Taken before another frame runs, so it is the position at the moment of the freeze, and a
    // second later the dog must still be there.
    Engine::Vector3 at = alive->position();
    RunFor(1);
    EXPECT_EQ(Clip(alive), "win");
    EXPECT_EQ(Clip(dead), "die");
    EXPECT_EQ(alive->body()->bodyType(), Engine::RigidbodyType2D::Kinematic);
    EXPECT_LT(Engine::Vector3::Distance(alive->position(), at), 1e-4f);
}

}  // namespace
