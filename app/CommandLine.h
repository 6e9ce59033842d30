#pragma once
// The options of the `pawlo` executable.
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    bool checkLevels = false;
    int firstLevel = 1;
    int seeds = 25;
    int lazySeeds = 3;
    std::string paths;   // par paths for --check-levels
    std::string record;  // write the window's plays here
    std::string replay;  // play this recording headless
    int frames = -1;     // -1: until quit (window) or a default (headless)
    int levels = -1;
    int adverts = 0;  // > 0: ask for that many adverts (headless), see AdvertRunner.h
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string contentDir;
    std::string server;
    std::string screenshot;
    std::string scene;  // name in the build list; empty: the first scene
    bool debugOverlay = false;  // development builds: start with the F3 overlay shown
    std::string safeAreaSim;    // development builds: a phone whose safe area is simulated
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
