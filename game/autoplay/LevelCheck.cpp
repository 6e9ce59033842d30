/*
 * Plays a range of levels with several strokes each and judges the results. Each play goes through
 * PlaySeeded, which loads the level again and sets the random seed, so it starts from a new level
 * and a known seed. For each level the hint comes first on all seeds, then the par path, the short
 * stroke and the two generic ones. Results go to the caller's function as they come in, while the
 * totals count the unexpected ones and the losses of the generic strokes.
 */
#include "game/autoplay/LevelCheck.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include "engine/core/math/Random.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/data/Level.h"
#include "game/level/LevelManager.h"
#include "game/play/GameEndHandler.h"

namespace Game {

namespace {
// The seed is set after loading, since the frames run by LoadLevel could use up random numbers.
// The stroke comes as a function because it is built from the level that was just created. With no
// current level the answer is a default report.
PlayReport PlaySeeded(Autoplay& autoplay, int index, const std::string& name, uint32_t seed,
                      const std::function<Stroke(Level&)>& stroke) {
    autoplay.LoadLevel(index);
    Engine::Random::InitState(seed);
    Level* level = LevelManager::instance()->currentLevel();
    if (!level) return {};
    return autoplay.Play(name, stroke(*level));
}
}  // namespace

std::string LevelCheckTotals::Line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "check: %d levels, %d unexpected; generic strokes lost: cap %d, bar %d",
                  levels, unexpected, capLosses, barLosses);
    return buf;
}

std::optional<std::vector<Stroke>> ReadParPaths(const std::filesystem::path& path, std::string& error) {
    auto bytes = Engine::Storage::ReadAllBytes(path);
    if (!bytes) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad JSON gives a discarded value, which the next
    // test catches.
    auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = path.string() + ": expected an object with a \"levels\" list";
        return std::nullopt;
    }
    std::vector<Stroke> paths;
    // Each entry adds a stroke, an empty one if it has no usable par, so that path i stays with
    // level i. Points without two leading numbers are skipped.
    for (const auto& level : doc["levels"]) {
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
                                    const std::function<void(const PlayReport&, const std::string&)>& out) {
    LevelCheckTotals totals;
    // Levels follow each other directly here, so the game's answer to an end (the result popup,
    // or an advert and a reload after a loss) would fall into the next play: it leaves the scene.
    if (auto* handler = Engine::SceneManager::FindObjectOfType<GameEndHandler>())
        Engine::Object::DestroyImmediate(handler);
    LevelManager* manager = LevelManager::instance();
    int levels = manager ? manager->levelCount() : 0;
    int first = std::clamp(options.first, 0, levels);
    // With 40 levels, first 35 and count 10 give min(40, 45) = 40, so levels 35 to 39 are checked.
    // A first index past the list leaves an empty range.
    int end = options.count < 0 ? levels : std::min(levels, first + options.count);
    auto judge = [&](PlayReport r, bool expected) {
        r.expected = expected;
        totals.unexpected += expected ? 0 : 1;
        out(r, "");
        return r;
    };
    for (int i = first; i < end; ++i) {
        ++totals.levels;
        // The hint on every seed: each lost seed reported as "seedN", then one line for all of
        // them with the first seed's play.
        int wins = 0;
        PlayReport firstHint;
        for (int seed = 1; seed <= options.seeds; ++seed) {
            PlayReport r = PlaySeeded(autoplay, i, "hint", seed, [](Level& l) { return Strokes::Hint(&l); });
            // Winning is not enough: the hint must also fit the ink, and a level without a hint
            // path has length 0 and fails here.
            bool fits = r.strokeLength <= manager->currentLevel()->inkAmount() && r.strokeLength > 0;
            bool won = r.ended && r.won && fits;
            wins += won ? 1 : 0;
            // Copied before a lost play is renamed below, so the summary line keeps the name
            // "hint".
            if (seed == 1) firstHint = r;
            if (!won) {
                r.stroke = "seed" + std::to_string(seed);
                out(r, fits ? "" : "  (longer than the ink)");
            }
        }
        char seeds[48];
        std::snprintf(seeds, sizeof seeds, "  (won on %d of %d seeds)", wins, options.seeds);
        bool allWon = wins == options.seeds;
        firstHint.expected = allWon;
        // The hint adds at most one to the total per level, however many seeds are lost: 20 wins
        // of 25 count the same as 24.
        totals.unexpected += allWon ? 0 : 1;
        out(firstHint, seeds);

        // An index past the list gives null, so an empty stroke is played and judged unexpected.
        const Stroke* par = i < static_cast<int>(options.par.size()) ? &options.par[i] : nullptr;
        PlayReport p = PlaySeeded(autoplay, i, "par", 1, [&](Level&) { return par ? *par : Stroke{}; });
        judge(p, par && !par->empty() && p.ended && p.won && p.stars == 3);

        PlayReport s =
            PlaySeeded(autoplay, i, "short", 1, [](Level&) { return Strokes::ShortAwayFromDogs(); });
        // A play that runs out of time is not a loss here, so it is reported as unexpected.
        judge(s, s.ended && !s.won);

        for (const char* kind : {"cap", "bar"}) {
            PlayReport g = PlaySeeded(autoplay, i, kind, 1,
                                      [&](Level& l) { return Strokes::Generic(kind, l.inkAmount()); });
            // Unlike the short stroke, a play that never ended counts as lost.
            bool lost = !(g.ended && g.won);
            (std::string(kind) == "cap" ? totals.capLosses : totals.barLosses) += lost ? 1 : 0;
            g.expected = true;  // counted, not judged
            out(g, lost ? "  (defeated)" : "");
        }
    }
    return totals;
}

}  // namespace Game
