/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text. Flags set a bool, the other options take the following argument, and numbers go through
 * one shared range check before they are narrowed. The first mistake ends the pass with a message
 * in `error`, leaving the options read so far filled in. Nothing is acted on here, and options
 * that do not fit together are not refused.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace App {

namespace {
// Accepts a decimal number only when it is the whole text and lies within lo to hi, both included.
// `out` is left alone on failure.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" is caught by the end check.
    // An empty text, a leading space or a plus sign fails at once, and a number too big for long
    // long sets `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

// Kept in step by hand with ParseCommandLine, and its defaults (25 seeds, 3 lazy seeds) with the
// initial values in Options.
std::string UsageText() {
    return "usage: pawlo [options]\n"
           "  (no options)        open the game window\n"
           "  --headless          run without a display, on the manual clock\n"
           "  --frames N          run N frames, then exit\n"
           "  --autoplay          play the levels through the game's screens: a losing stroke,\n"
           "                      then the hint path and collect (headless)\n"
           "  --levels N          play N levels from the current one with --autoplay; check N with\n"
           "                      --check-levels\n"
           "  --check-levels      check levels in depth: the hint on many seeds, the par path, short\n"
           "                      dashes, and a family of lazy strokes, counted (headless)\n"
           "  --first-level N     start --check-levels at level N (from 1)\n"
           "  --seeds N           seeds the hint is played on with --check-levels (default 25)\n"
           "  --lazy-seeds N      seeds each lazy stroke is played on with --check-levels (default 3)\n"
           "  --paths FILE        the par paths for --check-levels (tools/levels/paths.json)\n"
           "  --record FILE       write each finished play (window or --autoplay) to FILE\n"
           "  --replay FILE       play a recorded play back and print its result and state hash (headless)\n"
           "  --adverts N         ask for N adverts in turn and print the advert figures (headless);\n"
           "                      the network follows ads-network.json in the data folder\n"
           "  --screenshot FILE   render frame N (see --frames) to a PNG with the software renderer; with\n"
           "                      --autoplay or --check-levels, FILE-levelNN-STROKE.png at each play's end\n"
           "  --data-dir DIR      keep saves and service traces in DIR\n"
           "  --content-dir DIR   read content from DIR\n"
           "  --scene NAME        start in the named scene (Game, Demo), without the splash and SDK\n"
           "  --server URL        session server address\n"
           "  --seed N            seed of the shared random generator\n"
           "  --debug-overlay     development builds: start with the overlay (F3) shown\n"
           "  --safe-area-sim D   development builds: simulate the safe area of iPhoneX, iPhoneXsMax,\n"
           "                      Pixel3XL_LSL or Pixel3XL_LSR\n"
           "  --help              show this text\n";
}

// Expects the arguments without the program's name: the first element is already read as an
// option. When an option is repeated, the last value wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current one and moves `i` onto it, so the loop does not
        // read it again as an option. The argument is taken as it stands, leading dashes included:
        // `--levels -1` gets as far as ParseInt and is refused there by its range.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        // Help does not end the pass, so a mistake later on the line is still reported.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--debug-overlay")
            o.debugOverlay = true;
        else if (a == "--safe-area-sim") {
            // The device name is stored unchecked; an unknown one is no error here.
            if (!value(o.safeAreaSim)) return r;
        } else if (a == "--check-levels")
            o.checkLevels = true;
        else if (a == "--frames" || a == "--levels" || a == "--seed" || a == "--seeds" || a == "--lazy-seeds" ||
                 a == "--first-level" || a == "--adverts") {
            if (!value(v)) return r;
            // A seed may be any 32-bit unsigned value; the other numbers stop at 100000000, which
            // fits an int, so the casts below lose nothing.
            long long hi = a == "--seed" ? 4294967295LL : 100000000LL;
            // Only a seed may be 0. The others start at 1, so the -1 that stands for "not given"
            // in frames and levels cannot be typed.
            if (!ParseInt(v, a == "--seed" ? 0 : 1, hi, n)) {
                r.error = a + " needs a positive whole number, got '" + v + "'";
                return r;
            }
            // The closing else is the seed's. A new numeric option added to the condition above
            // needs its own branch here, or its value would end up as the seed.
            if (a == "--frames")
                o.frames = static_cast<int>(n);
            else if (a == "--levels")
                o.levels = static_cast<int>(n);
            else if (a == "--seeds")
                o.seeds = static_cast<int>(n);
            else if (a == "--lazy-seeds")
                o.lazySeeds = static_cast<int>(n);
            else if (a == "--first-level")
                o.firstLevel = static_cast<int>(n);
            else if (a == "--adverts")
                o.adverts = static_cast<int>(n);
            else
                o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            // An empty value is accepted and leaves the field as if the option had not been given.
            if (!value(o.dataDir)) return r;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--server") {
            if (!value(o.server)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--paths") {
            if (!value(o.paths)) return r;
        } else if (a == "--record") {
            if (!value(o.record)) return r;
        } else if (a == "--replay") {
            if (!value(o.replay)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else {
            // Names must match in full and a value is a separate argument, so `--seed=5` ends up
            // here.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace App
