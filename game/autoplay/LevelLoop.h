#pragma once
// The whole level loop played through the game's own screens. For each level, from the stored
// one on:
//   1. a short stroke far from the dogs: the play must be lost, and after the end handling (and an
//      interstitial, when one is due) the same level must come back with the coins unchanged;
//   2. the level's hint path: the play must be won with a path that fits the level's ink, the
//      result popup must open, a click on collect (continue, when the reward was taken before)
//      through the event system must pay the reward once, and the next level must come up.
// Every play is reported with the coins after it. Stroke choice lives in Strokes; this is the
// loop and its checks. Main thread.
#include <functional>
#include "game/autoplay/Autoplay.h"
#include "game/events/GameEvents.h"

namespace Game {

class LevelLoop {
public:
    // Longest wait for what follows an end: the delays, an advert closing by itself, a popup.
    static constexpr float FollowUpBudget = 60;

    explicit LevelLoop(Autoplay& autoplay);
    ~LevelLoop();
    LevelLoop(const LevelLoop&) = delete;
    LevelLoop& operator=(const LevelLoop&) = delete;

    // Plays `count` levels (every level of the manager when negative) from the stored level
    // index, and stops at the first play that goes wrong. Answers whether every play went as
    // expected and the run ends on the level after the last one played.
    bool Run(int count, const std::function<void(const PlayReport&)>& out);

    PlayReport PlayLoss();
    PlayReport PlayWin();

private:
    // Waits for a new level at `index`, with no popup left on screen.
    bool WaitForLevel(int index, int loadsBefore);
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);

    Autoplay& autoplay_;
    int loads_ = 0;  // levels created so far
};

}  // namespace Game
