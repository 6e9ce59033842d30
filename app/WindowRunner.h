#pragma once
#include <optional>
#include <string>
// The game window: SDL2 window and renderer, the steady clock, platform events turned into engine
// input (mouse as pointer -1, each touch as its own pointer, keys), minimise/restore as pause,
// focus changes, resizes kept in Engine::Screen. Runs until the window closes, the game quits
// or `frames` frames have run (-1: no limit); frame pacing honours vertical sync and
// Application::targetFrameRate. Answers the process exit code.
namespace App {

// With a `record` file, each play that ends is written to it (PlayRecording.h), with `seed` or,
// when none is given, one drawn at start.
int RunWindow(int frames, const std::string& scene, const std::string& record = "",
              std::optional<unsigned> seed = std::nullopt);

}  // namespace App
