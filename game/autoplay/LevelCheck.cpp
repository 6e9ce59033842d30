/*
 * Replays each chosen level with several groups of strokes and judges whether the level behaves as
 * designed. PlanLevel loads a level once and works out its strokes; CheckLevelsInDepth then plays
 * them through FreshPlay::Run, which reloads the level each time. The hint, its imperfect variants
 * and the par path are expected to win, and the short dashes to run and lose, while the lazy
 * strokes are only counted. Reports go out through one callback as they come, and lazy counts
 * through another after each level.
 */
#include "game/autoplay/LevelCheck.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include "engine/core/scenes/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/autoplay/FreshPlay.h"
#include "game/autoplay/Strokes.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"
#include "game/play/GameEndHandler.h"

namespace Game {

namespace {
// A play ran when its stroke stored a line: some ink was spent.
bool Ran(const PlayReport& r) {
    return r.ended && r.inkLeft < r.inkTotal;
}

// The hint as a finger draws it imperfectly: the whole stroke shifted each way, and drawn slowly.
struct Imperfect {
    std::string name;
    Stroke points;
    float fingerStep;
};

// The shifted copies move as a whole, so their length stays that of the hint. The slow one keeps
// the hint's points and scales the finger's step: a slowPace of 0.5 moves 0.06 a frame and takes
// about twice as many frames.
std::vector<Imperfect> ImperfectHints(const Stroke& hint, float shift, float slowPace) {
    auto shifted = [&](float dx, float dy) {
        Stroke moved = hint;
        for (Engine::Vector3& p : moved) p += Engine::Vector3{dx, dy, 0};
        return moved;
    };
    return {{"x+", shifted(shift, 0), Autoplay::FingerStep},
            {"x-", shifted(-shift, 0), Autoplay::FingerStep},
            {"y+", shifted(0, shift), Autoplay::FingerStep},
            {"y-", shifted(0, -shift), Autoplay::FingerStep},
            {"slow", hint, Autoplay::FingerStep * slowPace}};
}

// Holds its own copies, because each later play reloads the level and the Level they were read
// from is then gone.
struct Plan {
    float ink = 0;
    Stroke hint;
    std::vector<Stroke> dashes;
    std::vector<NamedStroke> lazy;
};

// The strokes of a level, worked out from it as it stands right after it was created.
std::optional<Plan> PlanLevel(Autoplay& autoplay, int index, int dashes) {
    if (!FreshPlay::Load(autoplay, index, 1)) return std::nullopt;
    Plan plan;
    // Load has just confirmed that there is a manager with a current level.
    Level* level = LevelManager::instance()->currentLevel();
    plan.ink = level->inkAmount();
    plan.hint = level->hintPoints();
    plan.dashes = Strokes::ShortDashesAwayFromDogs(dashes);
    plan.lazy = LazyStrokes::Family(Strokes::CurrentLayout());
    return plan;
}
}  // namespace

std::string LazyCount::Line() const {
    char buf[160];
    // The share is of the plays that ran, leaving refused ones out: 3 won of 40 played is 7.5 %.
    // With none played it prints 0.0 instead of dividing by zero.
    std::snprintf(buf, sizeof buf, "level %02d  lazy won %d of %d played (%.1f %%), %d refused", level, won, played,
                  played ? 100.0 * won / played : 0.0, refused);
    return buf;
}

std::string LevelCheckTotals::Line() const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "check: %d levels, %d unexpected; lazy strokes won %d of %d played, %d refused",
                  levels, unexpected, lazyWon, lazyPlayed, lazyRefused);
    return buf;
}

std::optional<std::vector<Stroke>> ReadParPaths(const std::filesystem::path& path, std::string& error) {
    auto bytes = Engine::Storage::ReadAllBytes(path);
    if (!bytes) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // Parsing without exceptions: malformed text comes back as a discarded value, which the next
    // check turns into an error message.
    auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = path.string() + ": expected an object with a \"levels\" list";
        return std::nullopt;
    }
    std::vector<Stroke> paths;
    for (const auto& level : doc["levels"]) {
        // A level without a usable "par" list still adds an empty stroke, so position i in the
        // result stays level index i. Single malformed points are skipped.
        Stroke par;
        if (level.is_object() && level.contains("par") && level["par"].is_array())
            for (const auto& p : level["par"])
                if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                    par.push_back({p[0].get<float>(), p[1].get<float>(), 0});
        paths.push_back(std::move(par));
    }
    return paths;
}

LevelCheckTotals CheckLevelsInDepth(Autoplay& autoplay, const LevelCheckOptions& options,
                                    const std::function<void(const PlayReport&, const std::string&)>& out,
                                    const std::function<void(const LazyCount&)>& summary) {
    LevelCheckTotals totals;
    // Levels follow each other directly here, so the game's answer to an end (the result popup,
    // or an advert and a reload after a loss) would fall into the next play: it leaves the scene.
    if (auto* handler = Engine::SceneManager::FindObjectOfType<GameEndHandler>())
        Engine::Object::DestroyImmediate(handler);
    LevelManager* manager = LevelManager::instance();
    int levels = manager ? manager->levelCount() : 0;
    // A first beyond the last level leaves nothing to check, and a negative count means up to the
    // last level. Of 30 levels, first 10 with count 5 checks indexes 10 to 14, and with count -1,
    // 10 to 29.
    int first = std::clamp(options.first, 0, levels);
    int end = options.count < 0 ? levels : std::min(levels, first + options.count);
    // Takes the report by value, stamps the verdict on it, counts a miss and passes it on. Reports
    // sent straight to out do not touch the unexpected total.
    auto judge = [&](PlayReport r, bool expected, const std::string& note = "") {
        r.expected = expected;
        totals.unexpected += expected ? 0 : 1;
        out(r, note);
    };
    for (int i = first; i < end; ++i) {
        ++totals.levels;
        std::optional<Plan> plan = PlanLevel(autoplay, i, options.dashes);
        if (!plan) {
            // A level that does not load counts as one unexpected result and gets no lazy summary;
            // the check goes on with the next.
            PlayReport none;
            none.level = i + 1;
            none.stroke = "load";
            judge(none, false, "  (the level did not show)");
            continue;
        }
        // The hint on every seed: each lost seed reported as "seedN", then one line for all of
        // them with the first seed's play.
        int wins = 0;
        PlayReport firstHint;
        for (int seed = 1; seed <= options.seeds; ++seed) {
            PlayReport r = FreshPlay::Run(autoplay, i, "hint", seed, plan->hint);
            // A hint must also be payable: a win with a stroke longer than the level's ink does
            // not count, nor does an empty hint.
            bool fits = r.strokeLength <= plan->ink && r.strokeLength > 0;
            bool won = r.ended && r.won && fits;
            wins += won ? 1 : 0;
            // Copied before the rename below, so the judged line keeps the name "hint" even when
            // the first seed is lost.
            if (seed == 1) firstHint = r;
            if (!won) {
                r.stroke = "seed" + std::to_string(seed);
                out(r, fits ? "" : "  (longer than the ink)");
            }
        }
        char seeds[48];
        std::snprintf(seeds, sizeof seeds, "  (won on %d of %d seeds)", wins, options.seeds);
        // The hint is judged once for all its seeds: with 5 seeds and one lost, out gets two lines
        // but the unexpected total grows by one.
        judge(firstHint, wins == options.seeds, seeds);

        // Each on the first seed: the bees are not what these plays try.
        for (const Imperfect& k : ImperfectHints(plan->hint, options.shift, options.slowPace)) {
            PlayReport r = FreshPlay::Run(autoplay, i, "hint_" + k.name, 1, k.points, k.fingerStep);
            judge(r, r.ended && r.won, "  (the hint drawn imperfectly)");
        }

        // The par list may be shorter than the level list. A missing or empty path still gets its
        // play, with nothing drawn, and is judged unexpected; otherwise the path must win with all
        // 3 stars.
        const Stroke* par = i < static_cast<int>(options.par.size()) ? &options.par[i] : nullptr;
        PlayReport p = FreshPlay::Run(autoplay, i, "par", 1, par ? *par : Stroke{});
        judge(p, par && !par->empty() && p.ended && p.won && p.stars == 3);

        for (size_t d = 0; d < plan->dashes.size(); ++d) {
            PlayReport s = FreshPlay::Run(autoplay, i, "short" + std::to_string(d + 1), 1, plan->dashes[d]);
            // A dash has to run and then lose. A refused one proves nothing about the level, so it
            // counts as unexpected too.
            judge(s, Ran(s) && !s.won, Ran(s) ? "" : "  (refused)");
        }

        LazyCount lazy;
        lazy.level = i + 1;
        for (const NamedStroke& stroke : plan->lazy) {
            for (int seed = 1; seed <= options.lazySeeds; ++seed) {
                PlayReport g = FreshPlay::Run(autoplay, i, stroke.name + "_s" + std::to_string(seed), seed,
                                              stroke.points);
                g.expected = true;  // counted, not judged
                // Ran also asks for an end, so a play that outlasted its budget lands among the
                // refused. These stay out of played and do not dilute the win rate.
                if (!Ran(g)) {
                    ++lazy.refused;
                    out(g, "  (refused)");
                    continue;
                }
                ++lazy.played;
                // Plain losses are not sent to out; they show only in the counts. Played and
                // refused together make the number of strokes times lazySeeds.
                if (g.won) {
                    ++lazy.won;
                    out(g, "  (lazy win)");
                }
            }
        }
        totals.lazyPlayed += lazy.played;
        totals.lazyWon += lazy.won;
        totals.lazyRefused += lazy.refused;
        summary(lazy);
    }
    return totals;
}

}  // namespace Game
