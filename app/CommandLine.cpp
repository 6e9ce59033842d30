#include "app/CommandLine.h"

#include <charconv>

namespace App {

namespace {
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    return "usage: pawlo [options]\n"
           "  (no options)        open the game window\n"
           "  --headless          run without a display, on the manual clock\n"
           "  --frames N          run N frames, then exit\n"
           "  --autoplay          play the levels through the game's screens: a losing stroke,\n"
           "                      then the hint path and collect (headless)\n"
           "  --levels N          play N levels from the current one with --autoplay\n"
           "  --screenshot FILE   render frame N (see --frames) to a PNG with the software renderer\n"
           "  --data-dir DIR      keep saves and service traces in DIR\n"
           "  --content-dir DIR   read content from DIR\n"
           "  --scene NAME        start in the named scene (Game, Demo), without the splash and SDK\n"
           "  --server URL        session server address\n"
           "  --seed N            seed of the shared random generator\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--frames" || a == "--levels" || a == "--seed") {
            if (!value(v)) return r;
            long long hi = a == "--seed" ? 4294967295LL : 100000000LL;
            if (!ParseInt(v, a == "--seed" ? 0 : 1, hi, n)) {
                r.error = a + " needs a positive whole number, got '" + v + "'";
                return r;
            }
            if (a == "--frames") o.frames = static_cast<int>(n);
            else if (a == "--levels") o.levels = static_cast<int>(n);
            else o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--server") {
            if (!value(o.server)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace App
