#pragma once
// The level checks, played directly level by level (fast: no popups or adverts between plays; the
// scene's end handler is destroyed for that):
//   - the hint wins on every one of a number of seeds and fits the level's ink;
//   - the par path (from a paths file kept with the level tools) wins with three stars;
//   - a short stroke far from the dogs loses;
//   - the generic cap and bar (see Strokes.h) are played and counted: a level defeats a stroke
//     when that stroke loses it. The counts are reported, not judged here, so the levels can be
//     checked in parts and the counts added up.
// Reports every play through `out`, with a note for its line (each hint seed that is lost comes as
// its own play, named "seedN"). Main thread; the game scene must be active.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Strokes.h"

namespace Game {

struct LevelCheckOptions {
    int first = 0;            // 0-based index of the first level checked
    int count = -1;           // levels checked; -1: to the end of the list
    int seeds = 25;           // the hint is played on seeds 1..seeds
    std::vector<Stroke> par;  // par path per level index; a level without one fails the check
};

struct LevelCheckTotals {
    int levels = 0;
    int unexpected = 0;
    int capLosses = 0;
    int barLosses = 0;
    std::string Line() const;
};

// The par paths of a paths file: {"levels": [{"par": [[x, y], ...]}, ...]} in level order.
std::optional<std::vector<Stroke>> ReadParPaths(const std::filesystem::path& path, std::string& error);

LevelCheckTotals CheckLevelsInDepth(
    Autoplay& autoplay, const LevelCheckOptions& options,
    const std::function<void(const PlayReport&, const std::string& note)>& out);

}  // namespace Game
