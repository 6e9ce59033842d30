#pragma once
// Runs the engine without a display on the manual clock, at a fixed 60 frames per second.
#include <functional>
#include <string>
#include "engine/core/time/Clock.h"

namespace App {

// Loads the named scene of the build list, or the first one (the splash) when the name is empty.
bool LoadStartScene(const std::string& scene);
// A new empty folder under the system's temporary folder, or "" when none can be made. Checks
// and replays start from one unless given a data folder, so earlier progress never changes an
// outcome (and is never touched).
std::string MakeFreshDataDir();
// Claims the data folder for this process (Engine::Storage::ClaimDataDir). When another live
// instance holds it, says so on standard error and answers false: the caller exits rather than
// play a game whose progress could not be kept.
bool ClaimDataDirOrSay();

class HeadlessRunner {
public:
    static constexpr double FrameTime = 1.0 / 60.0;
    ~HeadlessRunner() { Stop(); }
    // Initialises the engine on a manual clock and loads the named scene (see LoadStartScene).
    bool Start(const std::string& scene = "");
    void RunFrames(int frames);
    // Runs frames until `done` answers true (checked before each frame) or `maxFrames` have run;
    // answers whether it did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // The engine's shutdown, then the services' (their workers joined before static teardown).
    // Idempotent; the destructor runs it on every way out, a failed start included.
    void Stop();
    Engine::ManualClock& clock() { return clock_; }

private:
    Engine::ManualClock clock_;
};

}  // namespace App
