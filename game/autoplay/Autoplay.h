#pragma once
// Drives the game scene headless the way a player would, on the manual clock at 60 frames per
// second: drags the pointer along a stroke through the real touch surface, clicks buttons through
// the event system, and waits for what the game does in answer. Every wait has a budget of clock
// time, so a popup that never opens or a level that never comes back ends the wait instead of
// hanging. Main thread; the engine must be running on `clock`.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/math/Vector.h"
#include "engine/core/time/Clock.h"
#include "game/autoplay/PlayReport.h"

namespace Engine {
class Button;
}

namespace Game {

class LevelManager;

class Autoplay {
public:
    static constexpr double FrameTime = 1.0 / 60.0;
    // How far the finger moves per frame while dragging a stroke, world units.
    static constexpr float FingerStep = 0.12f;

    explicit Autoplay(Engine::ManualClock& clock) : clock_(clock) {}

    // Seconds of clock time so far.
    double clockTime() const { return clock_.Now(); }

    void Frames(int n);
    // One frame in which no time passes: drawn and updated, but nothing moves (no physics step).
    void StillFrame();
    // Runs frames until `done` answers true, at most `seconds` of clock time; answers done().
    bool WaitUntil(const std::function<bool()>& done, float seconds);
    // Stores `index` as the level index and creates that level at once (tests, benchmarks).
    void LoadLevel(int index);
    // Presses at the stroke's first point, moves along it a little each frame, releases.
    void Drag(const std::vector<Engine::Vector3>& stroke);
    // Presses and releases the mouse on the button's centre; answers false, clicking nothing,
    // when the button is missing, hidden, or covered there by something else.
    bool Click(const Engine::Button* button);
    // Plays the current level with a stroke: drags it, then waits for the end of the play.
    PlayReport Play(const std::string& strokeName, const std::vector<Engine::Vector3>& stroke);
    // Runs `draw` (when given), then frames until the play ends, at most `seconds` of clock time,
    // and reports the play of the current level under `name`. Something else may draw while the
    // frames run (a replay feeding recorded input).
    PlayReport Watch(const std::string& name, float seconds, const std::function<void()>& draw = {});

    // The game scene's level manager, or null; never makes one.
    static LevelManager* levelManager();
    // The current level's survival time, in seconds of game time.
    static float countdownDuration();

private:
    Engine::ManualClock& clock_;
};

}  // namespace Game
