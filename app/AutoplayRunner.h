#pragma once
// `pawlo --headless --autoplay`: starts as a player does, through the splash and the SDK start,
// then plays every level (or N levels) from the stored one through the game's own screens: a
// short stroke far from the dogs that must lose and bring the same level back, then the hint path
// that must win, open the result popup, collect and bring the next level. Prints one line per
// play and answers the exit code: 0 only when every play went so and the run ends on the level
// after the last one played.
#include <string>

namespace App {

// With a screenshot prefix, the software renderer draws the plays and each one's last frame is
// written to <prefix>-levelNN-<stroke>.png (for checking levels by eye).
int RunAutoplay(int levels, const std::string& dataDir, const std::string& screenshotPrefix);

}  // namespace App
