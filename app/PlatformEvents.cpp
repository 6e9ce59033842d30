/*
 * Translates the window's SDL events into the engine's input queue and its pause and focus
 * notices. Pump drains the events and Handle sorts them; positions are converted on the way from
 * window units or touch fractions into pixels counted from the bottom left. The mouse is pointer
 * -1, and fingers are numbered from 0 through a table that lives from finger down to finger up.
 * The paused and closed flags carry over from one Pump to the next.
 */
#include "app/PlatformEvents.h"

#include <SDL.h>
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/runtime/Application.h"

namespace App {

namespace {
// Maps by key symbol, so letters follow the player's keyboard layout. Keys not listed give None,
// which Handle drops.
Engine::KeyCode MapKey(SDL_Keycode k) {
    using Engine::KeyCode;
    switch (k) {
        case SDLK_w: return KeyCode::W;
        case SDLK_a: return KeyCode::A;
        case SDLK_s: return KeyCode::S;
        case SDLK_d: return KeyCode::D;
        case SDLK_r: return KeyCode::R;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        default: return KeyCode::None;
    }
}
}  // namespace

// Sizes are in pixels, which on a high-density display differ from window units.
void KeepScreenCurrent(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // A window without an area keeps the last size.
    if (w > 0 && h > 0) Engine::Screen::SetSize(w, h);
    // SDL reports a refresh rate of 0 when it is unknown; the earlier rate then stays.
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        Engine::Screen::SetRefreshRate(mode.refresh_rate);
}

bool PlatformEvents::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Once a close has been seen, this and later calls answer false.
    return !closed_;
}

// In a 400 x 800 window of 800 x 1600 pixels both scales are 2, so a click at (100, 200) becomes
// (200, 1600 - 400) = (200, 1200).
Engine::Vector2 PlatformEvents::FromWindow(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window from its top left: (0.25, 0.25) on 800 x 1600
// pixels becomes (200, 1200).
Engine::Vector2 PlatformEvents::FromTouch(float nx, float ny) const {
    int pw = 1, ph = 1;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    return {nx * static_cast<float>(pw), (1 - ny) * static_cast<float>(ph)};
}

// Touch ids are the lowest free small numbers, like a phone's finger indices.
int PlatformEvents::PointerFor(int64_t finger, bool assign) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // An unknown finger answers -2, since -1 is the mouse.
    if (!assign) return -2;
    auto used = [this](int n) {
        for (auto& [f, id] : fingers_)
            if (id == n) return true;
        return false;
    };
    // With fingers 0 and 1 down, lifting the first frees 0, and the next finger gets 0 while the
    // other keeps 1.
    int id = 0;
    while (used(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void PlatformEvents::Handle(const SDL_Event& e) {
    using Engine::Input;
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimizing may bring both events, so the flag lets only the first through.
                    // It is set before the engine is told, as part of the argument.
                    if (!paused_) Engine::Runtime::NotifyPause(paused_ = true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    // Any of the three may be the first sign that the window is back; the flag
                    // makes one resume of them.
                    if (paused_) Engine::Runtime::NotifyPause(paused_ = false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Runtime::NotifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Runtime::NotifyFocus(false); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send a touch as a mouse event under this id. Those are skipped, or one
            // finger would press twice, as pointer -1 and as its own.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointerDown(-1, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointerUp(-1, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointerMove(-1, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            Input::QueuePointerDown(PointerFor(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y), true);
            break;
        case SDL_FINGERMOTION:
            // A move from a finger whose press was not seen has no number and is dropped.
            if (int id = PointerFor(e.tfinger.fingerId, false); id >= 0)
                Input::QueuePointerMove(id, FromTouch(e.tfinger.x, e.tfinger.y), true);
            break;
        case SDL_FINGERUP:
            if (int id = PointerFor(e.tfinger.fingerId, false); id >= 0) {
                Input::QueuePointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y), true);
                // Erased after the release is queued, as the release still needs the number.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL repeat the press; only the first one goes on.
            if (e.key.repeat) break;
            if (auto k = MapKey(e.key.keysym.sym); k != Engine::KeyCode::None)
                Input::QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        default: break;
    }
}

}  // namespace App
