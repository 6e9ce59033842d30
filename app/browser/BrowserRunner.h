#pragma once
// The game in a browser page (the web build's form of the window runner). Start mounts the data
// folder in the browser's storage, then opens SDL2's window on the page's canvas (WebGL through
// SDL's renderer; the page sizes the canvas, SDL follows it at the screen's pixel density), opens
// the sound (resumed at the first touch), starts the engine on the steady clock and hands the
// frame to the browser's animation loop (emscripten_set_main_loop): one engine frame per display
// frame, paced by the browser. A hidden tab pauses the game and a shown one resumes it, at once,
// while the loop itself sleeps with the tab. Returns before the first frame; main() then returns
// and the page keeps running. An error that stops the start shows its message in the page.
#include <string>

namespace App::Browser {

void Start(const std::string& scene);

}  // namespace App::Browser
