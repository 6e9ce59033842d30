#pragma once
// Plays levels headless the way a player would: drags the pointer along a stroke through the
// real touch surface, releases, and waits for the end of the play. Every level is played with its
// own hint path (it must be won, and the path must fit the level's ink) and with a short stroke
// far from every dog (it must be lost: no level is won without protecting the dog).
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Clock.h"
#include "engine/core/Vector.h"

namespace Game {

class Level;

struct PlayReport {
    int level = 0;  // counted from 1
    std::string stroke;
    bool ended = false;
    bool won = false;
    int stars = 0;
    float inkLeft = 0;
    float inkTotal = 0;
    float strokeLength = 0;
    bool expected = false;  // the outcome the check asks for
    std::string Line() const;
};

class Autoplay {
public:
    // `clock` drives the frames; the game scene must be active.
    explicit Autoplay(Engine::ManualClock& clock) : clock_(clock) {}

    // Plays level `index` (0-based) with the given world-space stroke.
    PlayReport Play(int index, const std::string& strokeName, const std::vector<Engine::Vector3>& stroke);
    // Both plays of each level; reports every play through `out`. Answers whether all passed.
    bool CheckLevels(int count, const std::function<void(const PlayReport&)>& out);

    // A short stroke far from every dog of the current level, starting on free ground.
    static std::vector<Engine::Vector3> ShortStrokeAwayFromDogs();
    static float PathLength(const std::vector<Engine::Vector3>& path);

    void Frames(int n);
    // Stores `index` as the level index and creates that level.
    void LoadLevel(int index);
    // Presses at the stroke's first point, moves along it a little each frame, releases.
    void Drag(const std::vector<Engine::Vector3>& stroke);

private:
    Engine::ManualClock& clock_;
};

}  // namespace Game
