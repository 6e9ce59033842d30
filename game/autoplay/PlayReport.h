#pragma once
// What one autoplay play did: the stroke, the outcome of the play, its stars and ink, the coins
// after it, and whether everything went as the check asks (with what went wrong when not).
#include <string>

namespace Game {

struct PlayReport {
    int level = 0;  // counted from 1
    std::string stroke;
    bool ended = false;
    bool won = false;
    int stars = 0;
    float inkLeft = 0;
    float inkTotal = 0;
    float strokeLength = 0;
    int coins = 0;  // after the play and whatever followed it
    bool expected = false;
    std::string problem;  // the first thing that went wrong, when not expected

    // Records a check: the first failing one names the problem.
    void Expect(bool condition, const std::string& whatWentWrong) {
        if (condition || !problem.empty()) return;
        problem = whatWentWrong;
    }
    // One line: "level 01  stroke hint   result win   stars 2  ink left  4.76 of  9.60  coins    25".
    std::string Line() const;
};

}  // namespace Game
