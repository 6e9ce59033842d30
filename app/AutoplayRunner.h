#pragma once
// `pawlo --headless --autoplay`: starts as a player does, through the splash and the SDK start,
// then plays every level (or the first N) in the game scene with its hint path and with a short stroke far
// from the dogs, prints one line per play and answers the exit code: 0 only when every hint wins, fits the
// level's ink, and every short stroke loses.
#include <string>

namespace App {

// With a screenshot prefix, the software renderer draws the plays and each one's last frame is
// written to <prefix>-levelNN-<stroke>.png (for checking levels by eye).
int RunAutoplay(int levels, const std::string& dataDir, const std::string& screenshotPrefix);

}  // namespace App
