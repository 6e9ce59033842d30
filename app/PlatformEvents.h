#pragma once
// Turns SDL events into engine input and application notifications: the mouse is pointer -1,
// each touch finger gets its own pointer id (0, 1, ... while down), positions are pixels from
// the bottom-left; keys map to Engine::KeyCode; minimise/restore and hide/show become
// Runtime::NotifyPause, focus changes Runtime::NotifyFocus. Main thread.
#include <cstdint>
#include <map>
#include "engine/core/math/Vector.h"

struct SDL_Window;
union SDL_Event;

namespace App {

// Keeps Engine::Screen at the window's size in pixels and its display's refresh rate.
void KeepScreenCurrent(SDL_Window* window);

class PlatformEvents {
public:
    explicit PlatformEvents(SDL_Window* window) : window_(window) {}
    // Handles every pending event; false once the window was asked to close.
    bool Pump();
    void Handle(const SDL_Event& e);

private:
    Engine::Vector2 FromWindow(int x, int y) const;
    Engine::Vector2 FromTouch(float nx, float ny) const;
    int PointerFor(int64_t finger, bool assign);

    SDL_Window* window_;
    std::map<int64_t, int> fingers_;
    bool closed_ = false;
    bool paused_ = false;
};

}  // namespace App
