// Fresh plays: a play of a level comes out bit for bit the same whatever was played before it in
// the same process, so the level check's results do not depend on how its levels are split up.
#include <cstdint>
#include "engine/core/scenes/SceneManager.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/FreshPlay.h"
#include "game/autoplay/PlayRecording.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"
#include "game/play/GameEndHandler.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;

namespace {

class FreshPlays : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Game"));
        autoplay.Frames(2);
        // Plays follow each other at once, as in the level check.
        if (auto* handler = Engine::SceneManager::FindObjectOfType<GameEndHandler>())
            Engine::Object::DestroyImmediate(handler);
    }
    struct Outcome {
        PlayReport report;
        uint64_t hash = 0;
        int bodies = 0;
    };
    // The hint of the level at `index`, played from a fresh start on `seed`.
    Outcome PlayHint(int index, uint32_t seed) {
        Outcome o;
        if (!FreshPlay::Load(autoplay, index, seed)) return o;
        o.report = FreshPlay::Play(autoplay, "hint", LevelManager::instance()->currentLevel()->hintPoints());
        o.hash = BodyStateHash(&o.bodies);
        return o;
    }
    Autoplay autoplay{clock};
};

TEST_F(FreshPlays, APlayComesOutTheSameAfterOtherPlays) {
    // A: hives on both sides and a ball rolling down a slope, a spinner turning over a pit, a
    // line laid on a bouncy pad, a cap riding a moving platform, or a table over a seesaw;
    // B and C: other levels with hives, props and elements (a fan, breakable crates, a
    // trapdoor, portals), so that bees, bodies, joints, tweens and timers come and go in between.
    struct Case {
        int a, b, c;
        uint32_t seed;
    };
    for (Case k : {Case{9, 40, 75, 1}, Case{75, 9, 40, 2}, Case{41, 48, 53, 3}, Case{53, 40, 30, 4},
                   Case{42, 9, 48, 5}, Case{46, 42, 82, 6}, Case{61, 46, 41, 7}}) {
        Outcome first = PlayHint(k.a, k.seed);
        PlayHint(k.b, 3);
        PlayHint(k.c, 4);
        Outcome again = PlayHint(k.a, k.seed);
        ASSERT_TRUE(first.report.ended) << "level index " << k.a;
        EXPECT_TRUE(first.report.won) << "level index " << k.a;
        EXPECT_EQ(first.report.won, again.report.won);
        EXPECT_FLOAT_EQ(first.report.inkLeft, again.report.inkLeft);
        EXPECT_GT(first.bodies, 3);
        EXPECT_EQ(first.bodies, again.bodies);
        EXPECT_EQ(first.hash, again.hash) << "level index " << k.a << " after " << k.b << " and " << k.c;
    }
}

}  // namespace
