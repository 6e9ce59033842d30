/*
 * Takes the running game through its levels by losing each one and then winning it, and checks
 * what the game does after each end. Run stops at the first report with a problem, since every
 * play starts from the state the one before it left. Both plays note the number of level loads
 * before they begin, which lets WaitForLevel tell a new level from the one already on screen.
 * Failed checks leave a problem text in the report, and a play counts as expected when that text
 * is empty.
 */
#include "game/autoplay/LevelLoop.h"

#include "engine/core/scenes/SceneManager.h"
#include "framework/core/events/StaticBus.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "game/autoplay/Strokes.h"
#include "game/data/ConfigFactory.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"
#include "game/events/GameEvents.h"
#include "game/level/LevelManager.h"
#include "game/result/ViewLevelComplete.h"

namespace Game {

using KilnFramework::Runtime::StaticBus;
using KilnFramework::Runtime::UIPopupBehaviour;

namespace {
Level* CurrentLevel() {
    LevelManager* manager = Autoplay::levelManager();
    return manager ? manager->currentLevel() : nullptr;
}
}  // namespace

LevelLoop::LevelLoop(Autoplay& autoplay) : autoplay_(autoplay) {
    StaticBus<EventLevelLoaded>::Subscribe({this, &LevelLoop::StaticBus_LevelLoaded});
}

LevelLoop::~LevelLoop() {
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &LevelLoop::StaticBus_LevelLoaded});
}

void LevelLoop::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    ++loads_;
}

// After a loss the index is the same as before, so only the grown load count shows that the level
// was created again. With loads at 4 before the play, the wait needs 5 or more. Popups must be
// gone too, or the next stroke could be caught by one.
bool LevelLoop::WaitForLevel(int index, int loadsBefore) {
    return autoplay_.WaitUntil(
        [&] {
            return loads_ > loadsBefore && DataMaster::levelIndex() == index && CurrentLevel() &&
                   UIPopupBehaviour::popupCount() == 0;
        },
        FollowUpBudget);
}

PlayReport LevelLoop::PlayLoss() {
    int index = DataMaster::levelIndex();
    int coins = DataMaster::resourceCoin();
    int loads = loads_;
    PlayReport r = autoplay_.Play("short", Strokes::ShortAwayFromDogs());
    r.Expect(r.ended, "the play never ended");
    r.Expect(!r.won, "a stroke far from the dogs won");
    // Skipped when the play never ended, which saves a wait of up to 60 seconds of clock time.
    if (r.ended) r.Expect(WaitForLevel(index, loads), "the level did not come back");
    r.coins = DataMaster::resourceCoin();
    r.Expect(r.coins == coins, "a loss changed the coins");
    r.expected = r.problem.empty();
    return r;
}

PlayReport LevelLoop::PlayWin() {
    int index = DataMaster::levelIndex();
    int coins = DataMaster::resourceCoin();
    // Read before the play, because winning or collecting may change it. It decides which button
    // is clicked and what reward is expected below.
    bool rewardedBefore = DataMaster::GetLevelData(index).isRewarded();
    Level* level = CurrentLevel();
    float ink = level ? level->inkAmount() : 0;
    std::vector<Engine::Vector3> hint = Strokes::Hint(level);
    int loads = loads_;
    PlayReport r = autoplay_.Play("hint", hint);
    r.Expect(!hint.empty(), "the level has no hint path");
    r.Expect(r.strokeLength <= ink, "the hint path is longer than the level's ink");
    r.Expect(r.ended, "the play never ended");
    r.Expect(r.won, "the hint path lost");
    if (r.ended && r.won) {
        ViewLevelComplete* view = nullptr;
        // The popup has to take choices as well as exist, or the click could come too early. The
        // condition also sets the view, and since WaitUntil asks it a last time before answering,
        // the pointer is fresh when opened is true.
        bool opened = autoplay_.WaitUntil(
            [&] {
                view = Engine::SceneManager::FindObjectOfType<ViewLevelComplete>();
                return view && view->takesChoices();
            },
            ConfigFactory::gameCompleteDelay() + 5);
        r.Expect(opened, "the result popup never opened");
        if (opened) {
            bool clicked = autoplay_.Click(rewardedBefore ? view->continueButton() : view->collectButton());
            r.Expect(clicked,
                     rewardedBefore ? "continue could not be clicked" : "collect could not be clicked");
            if (clicked) r.Expect(WaitForLevel(index + 1, loads), "the next level did not come up");
        }
    }
    r.coins = DataMaster::resourceCoin();
    int reward = rewardedBefore ? 0 : ConfigFactory::levelCompleteRewardCount();
    // With 100 coins and a reward of 20, a first win must end on 120 and a repeated one on 100.
    // Checked only when nothing failed earlier, so that a missed click is not reported as a coin
    // error.
    if (r.problem.empty()) r.Expect(r.coins == coins + reward, "the coins did not grow by the reward");
    r.expected = r.problem.empty();
    return r;
}

bool LevelLoop::Run(int count, const std::function<void(const PlayReport&)>& out) {
    LevelManager* manager = Autoplay::levelManager();
    int levels = manager ? manager->levelCount() : 0;
    if (count < 0) count = levels;
    int first = DataMaster::levelIndex();
    bool allPassed = levels > 0 && CurrentLevel();
    for (int i = 0; i < count && allPassed; ++i) {
        PlayReport loss = PlayLoss();
        out(loss);
        allPassed = loss.expected;
        if (!allPassed) break;
        PlayReport win = PlayWin();
        out(win);
        allPassed = win.expected;
    }
    // The stored index must have moved by one per level: a start at 3 with a count of 2 has to end
    // on 5. It is not wrapped at the number of levels.
    return allPassed && DataMaster::levelIndex() == first + count;
}

}  // namespace Game
