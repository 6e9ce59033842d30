#pragma once
// Headless plays of the game scene on the manual clock. Autoplay and replays start as a player
// does, through the splash and the SDK start; the level check starts straight in the game scene.
// Each fails (exit code 1) when the progress saved at its end could not be written, and shows the
// engine's warnings and errors.
//
// `pawlo --headless --autoplay`: plays every level (or N levels) from the stored one through the
// game's own screens: a short stroke far from the dogs that must lose and bring the same level
// back, then the hint path that must win, open the result popup, collect and bring the next
// level. Prints one line per play and answers the exit code: 0 only when every play went so and
// the run ends on the level after the last one played.
#include <string>

namespace App {

// With a screenshot prefix, the software renderer draws the plays and each one's last frame is
// written to <prefix>-levelNN-<stroke>.png (for checking levels by eye). With a `record` file,
// each play is recorded there as the window records (seed 1), so the file ends with the last play.
int RunAutoplay(int levels, const std::string& dataDir, const std::string& screenshotPrefix,
                const std::string& record = "");

// `pawlo --headless --check-levels`: the in-depth checks of LevelCheck.h over a range of levels,
// one line per judged play and per lazy play that won or was refused, one line per level with its
// lazy counts, and a closing line with the counts; 0 when every judged play went as asked. Every
// play starts fresh (FreshPlay.h), so a range of levels comes out the same in one process or in
// several. With a screenshot prefix, each reported play's last frame is written as with
// --autoplay.
struct LevelCheckArgs {
    int firstLevel = 1;  // counted from 1
    int levels = -1;     // -1: to the end
    int seeds = 25;
    int lazySeeds = 3;
    std::string pathsFile;  // the par paths; none given: every par check fails
    std::string dataDir;
    std::string screenshotPrefix;
};
int RunLevelCheck(const LevelCheckArgs& args);

// `pawlo --headless --replay FILE`: plays a recorded play back through the touch surface and
// prints its result line and the hash of every body's final state; 0 when the play ended.
int RunReplay(const std::string& file, const std::string& dataDir);

}  // namespace App
