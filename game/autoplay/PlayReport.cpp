/*
 * Formats a play's report as one text line with aligned columns, cut at 199 characters, and then
 * appends the unexpected marker and problem outside that limit.
 */
#include "game/autoplay/PlayReport.h"

#include <cstdio>

namespace Game {

std::string PlayReport::Line() const {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "level %02d  stroke %-5s  result %-4s  stars %d  ink left %5.2f of %5.2f  coins %5d", level,
                  stroke.c_str(), !ended ? "none" : (won ? "win" : "lose"), stars, inkLeft, inkTotal, coins);
    std::string line = buf;
    if (!expected) line += "  <-- unexpected" + (problem.empty() ? std::string() : ": " + problem);
    return line;
}

}  // namespace Game
