#pragma once
// The level checks, played level by level from a fresh start each (FreshPlay.h: a play comes out
// the same whatever was played before it), with no popups or adverts between plays (the scene's
// end handler is removed for that):
//   - the hint wins on every one of a number of seeds and fits the level's ink;
//   - the hint still wins as a finger draws it imperfectly: shifted a little left, right, up and
//     down, and drawn slower (a browser's touches land a few thousandths off the path and come
//     slower than one step a frame, while platforms, fans and spinners move on);
//   - the par path (from a paths file kept with the level tools) wins with three stars;
//   - short dashes far from the dogs lose;
//   - the lazy strokes of LazyStrokes.h are played on a few seeds each and counted: won, lost, or
//     refused (the stroke stored no line: it stayed inside rock, so it never ran). The counts are
//     reported, not judged here, so the levels can be checked in parts and the counts added up.
// Reports every judged play and every lazy play that won or was refused through `out`, with a
// note for its line (each hint seed that is lost comes as its own play, named "seedN"), and one
// summary line per level through `summary`. Main thread; the game scene must be active.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/LazyStrokes.h"

namespace Game {

struct LevelCheckOptions {
    int first = 0;            // 0-based index of the first level checked
    int count = -1;           // levels checked; -1: to the end of the list
    int seeds = 25;           // the hint is played on seeds 1..seeds
    int lazySeeds = 3;        // each lazy stroke is played on seeds 1..lazySeeds
    int dashes = 3;           // short dashes far from the dogs
    float shift = 0.1f;       // the shifted hints move the whole stroke this far, each way in x and y
    float slowPace = 0.5f;    // the slow hint is drawn at this share of the finger's speed
    std::vector<Stroke> par;  // par path per level index; a level without one fails the check
};

// The lazy plays of one level.
struct LazyCount {
    int level = 0;  // counted from 1
    int played = 0;
    int won = 0;
    int refused = 0;
    // "level 07  lazy won 4 of 87 played (4.6 %), 3 refused"
    std::string Line() const;
};

struct LevelCheckTotals {
    int levels = 0;
    int unexpected = 0;
    int lazyPlayed = 0;
    int lazyWon = 0;
    int lazyRefused = 0;
    std::string Line() const;
};

// The par paths of a paths file: {"levels": [{"par": [[x, y], ...]}, ...]} in level order.
std::optional<std::vector<Stroke>> ReadParPaths(const std::filesystem::path& path, std::string& error);

LevelCheckTotals CheckLevelsInDepth(Autoplay& autoplay, const LevelCheckOptions& options,
                                    const std::function<void(const PlayReport&, const std::string& note)>& out,
                                    const std::function<void(const LazyCount&)>& summary);

}  // namespace Game
