// Whole plays through the real game scene headless: the pointer drags along a level's hint path
// on the real touch surface, and the survival stage of the busiest level allocates nothing.
#include <vector>
#include "engine/core/SceneManager.h"
#include "game/autoplay/Autoplay.h"
#include "game/bees/Bee.h"
#include "game/bees/Hive.h"
#include "game/data/Level.h"
#include "game/dog/Pawlo.h"
#include "game/level/LevelManager.h"
#include "tests/framework/core/AllocationCounter.h"
#include "tests/game/play/BusiestLevel.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;

namespace {

class GameScene : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        autoplay.Frames(2);  // the first level is created in the level manager's first frame
        ASSERT_NE(LevelManager::instance(), nullptr);
    }
    int BeesAlive() const {
        std::vector<Bee*> bees;
        Engine::SceneManager::FindObjectsOfType(bees);
        return static_cast<int>(bees.size());
    }
    Autoplay autoplay{clock};
};

TEST_F(GameScene, DrawingTheFirstLevelsHintWinsIt) {
    Level* level = LevelManager::instance()->currentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->hintPoints().empty());
    TestSupport::Heard<EventDrawLine> pieces;
    TestSupport::Heard<EventDrawComplete> released;
    TestSupport::Heard<EventCountdownComplete> countdown;
    TestSupport::Heard<EventGameEnd> ends;

    autoplay.Drag(level->hintPoints());
    EXPECT_GT(pieces.count(), 10u);
    EXPECT_EQ(released.count(), 1u);
    autoplay.Frames(4 * 60);
    EXPECT_GT(BeesAlive(), 0);
    EXPECT_TRUE(ends.events.empty());
    PlayReport report = autoplay.Play("rest", {});  // waits for the end
    ASSERT_EQ(countdown.count(), 1u);
    ASSERT_EQ(ends.count(), 1u);
    EXPECT_TRUE(ends.events[0].isWin());
    EXPECT_TRUE(report.won);
    EXPECT_GE(report.stars, 1);
    for (Pawlo* dog : Pawlo::pawlos()) EXPECT_FALSE(dog->isKilled());
}

TEST_F(GameScene, TheSurvivalStageOfTheBusiestLevelAllocatesNothingPerFrame) {
    TestSupport::Heard<EventGameEnd> ends;
    TestSupport::StartSurvival(autoplay, TestSupport::kBusiestLevelIndex);
    ASSERT_EQ(BeesAlive(), TestSupport::kBusiestLevelBees);
    TestSupport::AllocationCounter allocations;
    autoplay.Frames(120);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_TRUE(ends.events.empty()) << "the play ended before the measured frames did";
}

}  // namespace
