// The level check plays the hint as a finger draws it imperfectly, and judges those plays: a
// stroke moved too far off its path loses and is reported as unexpected, under its own name.
#include <map>
#include <string>
#include "engine/core/scenes/SceneManager.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/LevelCheck.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;

namespace {

class LevelChecks : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        autoplay.Frames(2);
    }
    // The plays of the hint on the level at `index` (one seed, no lazy strokes), by stroke name.
    std::map<std::string, PlayReport> HintPlays(int index, float shift, int* unexpected) {
        LevelCheckOptions options;
        options.first = index;
        options.count = 1;
        options.seeds = 1;
        options.lazySeeds = 0;
        options.shift = shift;
        std::map<std::string, PlayReport> plays;
        LevelCheckTotals totals = CheckLevelsInDepth(
            autoplay, options,
            [&](const PlayReport& r, const std::string&) {
                if (r.stroke.rfind("hint", 0) == 0) plays[r.stroke] = r;
            },
            [](const LazyCount&) {});
        *unexpected = totals.unexpected;
        return plays;
    }
    Autoplay autoplay{clock};
};

TEST_F(LevelChecks, TheHintIsPlayedShiftedEachWayAndDrawnSlowly) {
    // Level 27: a chock on an icy ridge, whose hint once lost a few thousandths to the right.
    // Without par paths the par play is unexpected too, so only the hint plays are compared.
    int unexpected = 0;
    auto near = HintPlays(26, 0.1f, &unexpected);
    for (const char* name : {"hint", "hint_x+", "hint_x-", "hint_y+", "hint_y-", "hint_slow"}) {
        ASSERT_TRUE(near.count(name)) << name;
        EXPECT_TRUE(near[name].ended && near[name].won) << name;
        EXPECT_TRUE(near[name].expected) << name;
    }
    // Two units to the side the chock misses the dog altogether: those plays lose and count.
    int unexpectedFar = 0;
    auto far = HintPlays(26, 2.0f, &unexpectedFar);
    EXPECT_FALSE(far["hint_x+"].won);
    EXPECT_FALSE(far["hint_x+"].expected);
    EXPECT_FALSE(far["hint_x-"].won);
    EXPECT_GE(unexpectedFar, unexpected + 2);
}

}  // namespace
