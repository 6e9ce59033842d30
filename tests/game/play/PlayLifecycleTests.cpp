// One play from the line to its end: the countdown, the single end of a play, and the stars that
// the ink left earns.
#include "engine/core/runtime/Input.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "game/data/ConfigFactory.h"
#include "game/data/Level.h"
#include "game/ink/Ink.h"
#include "game/play/Countdown.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;
using KilnFramework::Runtime::StaticBus;

namespace {

// Puts a lone countdown in the scene and watches it from outside: the label text, the fill of the
// image and the completion events. The tests start it by posting EventDrawComplete, as the end of
// a drawn line would, and stop or configure it through EventLevelLoaded.
class Countdowns : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        object = Spawn(R"({"name": "Countdown", "transform": {"kind": "rect"},
            "components": [{"type": "Engine.Image"},
                {"type": "Game.Countdown", "_txtTime": {"ref": "Time"}, "_imgProgress": {"ref": ""}}],
            "children": [{"name": "Time", "transform": {"kind": "rect"}, "components": [{"type": "Engine.Text"}]}]})");
        countdown = object->GetComponent<Countdown>();
        Step();
    }
    std::string Label() const {
        return object->transform()->Find("Time")->sceneObject()->GetComponent<Engine::Text>()->text();
    }
    // Reads the image on the countdown's own object, while Label() goes through the child named
    // Time.
    float Fill() const { return object->GetComponent<Engine::Image>()->fillAmount(); }

    Engine::SceneObject* object = nullptr;
    Countdown* countdown = nullptr;
    // Listens from the construction of the fixture, so the count adds up over a whole test; a test
    // with several countdowns has to compare with an earlier count.
    TestSupport::Heard<EventCountdownComplete> completed;
};

// The update is called directly, so no clock is involved. The halves used here are exact in binary
// and are real ties: 2.5 goes down to 2 and 3.5 up to 4. The label therefore already reads 0 with
// half a second left.
TEST_F(Countdowns, LabelShowsTheNearestWholeSecondWithHalvesToEven) {
    const std::pair<float, const char*> cases[] = {{3, "3"},     {2.5f, "2"}, {3.5f, "4"},  {1.5f, "2"},
                                                   {2.49f, "2"}, {0.5f, "0"}, {0.51f, "1"}, {0, "0"}};
    for (auto [value, shown] : cases) {
        countdown->TweenCountdown_Update(value);
        EXPECT_EQ(Label(), shown) << value;
        // The fill follows the unrounded value. With no level loaded, the divisor is the tuning
        // duration.
        EXPECT_FLOAT_EQ(Fill(), value / ConfigFactory::countdownDuration()) << value;
    }
}

TEST_F(Countdowns, RunsOnceToZeroAndStaysShown) {
    StaticBus<EventDrawComplete>::Post();
    EXPECT_TRUE(object->activeSelf());
    // Stops half a second short of the end, and the next run goes half a second past it, so the
    // completion is pinned to that one second without depending on an exact frame.
    RunFor(ConfigFactory::countdownDuration() - 0.5);
    EXPECT_EQ(completed.count(), 0u);
    RunFor(1.0);
    EXPECT_EQ(completed.count(), 1u);
    EXPECT_EQ(Label(), "0");
    EXPECT_TRUE(object->activeSelf());
    // Extra time after the end would reveal a countdown that restarts or reports completion again.
    RunFor(2.0);
    EXPECT_EQ(completed.count(), 1u);
}

TEST_F(Countdowns, ANewLevelStopsAndHidesItWithoutCompleting) {
    StaticBus<EventDrawComplete>::Post();
    RunFor(1.0);
    PostLevelLoaded(nullptr);
    EXPECT_FALSE(object->activeSelf());
    // Longer than a full countdown, so one that was merely hidden and still running would have
    // completed by now.
    RunFor(ConfigFactory::countdownDuration() + 1);
    EXPECT_EQ(completed.count(), 0u);
}

// Covers a time of the level's own, one sure to be longer than the tuning value, and 0, which
// stands for no time of its own and falls back to the tuning value.
TEST_F(Countdowns, RunsForTheLevelsOwnTimeOrElseTheTuningValue) {
    const float tuning = ConfigFactory::countdownDuration();
    for (float authored : {4.0f, tuning + 6, 0.0f}) {
        auto* level =
            Spawn(R"({"name": "Level", "components": [{"type": "Game.Level", "_countdownDuration": )" +
                  std::to_string(authored) + "}]}")
                ->GetComponent<Level>();
        float expected = authored > 0 ? authored : tuning;
        PostLevelLoaded(level);
        // Completions of the earlier rounds are still in the list, so this round is measured from
        // here.
        size_t before = completed.count();
        StaticBus<EventDrawComplete>::Post();
        RunFor(expected - 0.5);
        // Half the expected time must fill half the image, which shows that the divisor changed
        // along with the running time: for an authored 4, the value 2 gives 2 / 4 = 0.5. The
        // forced value does not move the end, which still comes on time below.
        countdown->TweenCountdown_Update(expected / 2);
        EXPECT_FLOAT_EQ(Fill(), 0.5f) << authored;
        EXPECT_EQ(completed.count(), before) << authored;
        RunFor(1.0);
        EXPECT_EQ(completed.count(), before + 1) << authored;
    }
}

// What can happen to the end detector during a play; Loaded starts the next play, and the others
// each ask for an end.
enum class Moment { Die, Countdown, Loaded, KeyW };

class GameEnds : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Spawn(R"({"name": "GameEnd", "components": [{"type": "Game.GameEndDetector"}]})");
        Step();
    }
    // The posted moments must be answered inside Post, because no frame runs before the result is
    // read. The key needs a frame to be seen as pressed, and another for its release so that it
    // does not stay down into the next case.
    void Happen(Moment m) {
        switch (m) {
            case Moment::Die:
                StaticBus<EventPawloDie>::Post();
                break;
            case Moment::Countdown:
                StaticBus<EventCountdownComplete>::Post();
                break;
            case Moment::Loaded:
                PostLevelLoaded(nullptr);
                break;
            case Moment::KeyW:
                Engine::Input::QueueKey(Engine::KeyCode::W, true);
                Step();
                Engine::Input::QueueKey(Engine::KeyCode::W, false);
                Step();
                break;
        }
    }
};

// One detector serves all the cases. After Countdown then Die the list is {true}, as the later
// death is ignored; with Loaded between two ends, both are reported.
TEST_F(GameEnds, TheFirstEndOfAPlayWinsUntilTheNextLevel) {
    struct Case {
        const char* name;
        std::vector<Moment> moments;
        std::vector<bool> ends;  // isWin of each EventGameEnd
    };
    const Case cases[] = {
        {"two deaths", {Moment::Die, Moment::Die}, {false}},
        {"death after the countdown", {Moment::Countdown, Moment::Die}, {true}},
        {"countdown after a death", {Moment::Die, Moment::Countdown}, {false}},
        {"W key, then a death", {Moment::KeyW, Moment::Die}, {true}},
        {"a new level re-arms", {Moment::Die, Moment::Loaded, Moment::Countdown}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-arms the detector after the previous case, and comes before the listener so that the
        // listener hears this case alone.
        Happen(Moment::Loaded);
        TestSupport::Heard<EventGameEnd> ends;
        for (Moment m : c.moments) Happen(m);
        std::vector<bool> wins;
        for (auto& e : ends.events) wins.push_back(e.isWin());
        EXPECT_EQ(wins, c.ends);
    }
}

// An ink bar wired to a level with 9 units of ink, so each third of the bar is 3 units.
class Stars : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ink = Spawn(R"({"name": "InkBar", "transform": {"kind": "rect", "sizeDelta": [720, 60]},
            "components": [{"type": "Engine.Image"},
                {"type": "Game.InkBar", "_imgFill": {"ref": ""}, "_rtRoot": {"ref": ""},
                 "_starTemplate": {"template": "ui/ink_star"}, "_splitTemplate": {"template": "ui/ink_split"}},
                {"type": "Game.Ink"}]})")
                  ->GetComponent<Ink>();
        level = MakeLevel(9);
        Step();
        PostLevelLoaded(level);
    }
    // Stands in for a piece of drawn line; the ink drops by the same distance, so Spend(3) leaves
    // 6 of 9.
    static void Spend(float distance) { StaticBus<EventDrawLine>::Post(EventDrawLine(distance)); }
    std::vector<bool> StarsOn() const {
        std::vector<bool> on;
        for (auto& s : ink->bar()->stars()) on.push_back(s->isOn());
        return on;
    }
    std::vector<bool> SplitsShown() const {
        std::vector<bool> on;
        for (auto& s : ink->bar()->splits()) on.push_back(s->activeSelf());
        return on;
    }

    Ink* ink = nullptr;
    Level* level = nullptr;
};

// A threshold belongs to the higher star count: 6 / 9 keeps three stars, and 5.9999 / 9 leaves
// two. The last star in the list goes first, together with the last split shown.
TEST_F(Stars, TheThresholdsSitAtTwoThirdsAndOneThirdOfTheInk) {
    ASSERT_EQ(ink->bar()->stars().size(), 3u);
    ASSERT_EQ(ink->bar()->splits().size(), 2u);
    Spend(3);
    // Compared exactly, since the star count depends on which side of the threshold this float
    // falls.
    EXPECT_EQ(ink->bar()->fillAmount(), 0.6666667f);
    EXPECT_EQ(ink->bar()->starCount(), 3);
    Spend(0.0001f);
    EXPECT_EQ(ink->bar()->starCount(), 2);
    EXPECT_EQ(StarsOn(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(SplitsShown(), (std::vector<bool>{true, false}));
    // A new play; exactly one third left keeps two (at most one star goes per piece).
    PostLevelLoaded(level);
    Spend(6);
    EXPECT_EQ(ink->bar()->fillAmount(), 3.0f / 9.0f);
    EXPECT_EQ(ink->bar()->starCount(), 2);
    Spend(0.0001f);
    EXPECT_EQ(ink->bar()->starCount(), 1);
    EXPECT_EQ(StarsOn(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(SplitsShown(), (std::vector<bool>{false, false}));
}

// The pieces leave 5, then 3, then nothing, as the last one asks for 5 of the remaining 3 and the
// amount stops at 0. Stars go 2, 2, 1: 3 / 9 sits on the threshold and costs none, and an empty
// bar still keeps the last star.
TEST_F(Stars, OverspendingEmptiesTheBarOnceAndKeepsOneStar) {
    TestSupport::Heard<EventInkEmpty> empty;
    Spend(4);
    Spend(2);
    Spend(5);
    EXPECT_EQ(ink->inkAmount(), 0.0f);
    EXPECT_EQ(ink->bar()->fillAmount(), 0.0f);
    EXPECT_EQ(empty.count(), 1u);
    EXPECT_EQ(ink->bar()->starCount(), 1);
    // A new play refills the ink and the stars.
    PostLevelLoaded(level);
    EXPECT_EQ(ink->inkAmount(), 9.0f);
    EXPECT_EQ(ink->bar()->starCount(), 3);
    EXPECT_EQ(StarsOn(), (std::vector<bool>{true, true, true}));
}

// A level that came out as none (or one without ink) has nothing to spend: the bar shows empty,
// never 0 / 0.
TEST_F(Stars, ANoneLevelIsALevelWithoutInk) {
    // Replaces the level from SetUp, whose 9 units would otherwise still be there to spend.
    PostLevelLoaded(nullptr);
    EXPECT_EQ(ink->inkAmountTotal(), 0.0f);
    TestSupport::Heard<EventInkEmpty> empty;
    Spend(0.5f);
    EXPECT_EQ(ink->bar()->fillAmount(), 0.0f);
    EXPECT_EQ(empty.count(), 1u);
}

// The lost play records three session stars but leaves the best at 0. The three wins then give 1,
// 3 and 1, and the best goes 1, 3, 3, so a poorer win does not lower it.
TEST_F(Stars, EveryEndRecordsThisPlaysStarsButOnlyAWinRaisesTheBest) {
    DataMaster::levelIndex(4);
    StaticBus<EventGameEnd>::Post(EventGameEnd(false));  // nothing drawn: three stars, but lost
    EXPECT_EQ(DataMaster::GetLevelData(4).starThisSession(), 3);
    EXPECT_EQ(DataMaster::GetLevelData(4).star(), 0);
    struct Play {
        float spent;
        int session, best;
    };
    for (Play p : {Play{9, 1, 1}, Play{0, 3, 3}, Play{9, 1, 3}}) {
        PostLevelLoaded(level);
        if (p.spent > 0) {
            // Two pieces are needed because one piece takes at most one star: 4.5 of 9 leaves two
            // stars, and the second half leaves one. Spending 9 at once would leave two.
            Spend(p.spent / 2);
            Spend(p.spent / 2);
        }
        StaticBus<EventGameEnd>::Post(EventGameEnd(true));
        EXPECT_EQ(DataMaster::GetLevelData(4).starThisSession(), p.session);
        EXPECT_EQ(DataMaster::GetLevelData(4).star(), p.best);
    }
}

}  // namespace
