/*
 * Turns queued platform events into the key and pointer state that game code polls during a frame.
 * The Queue functions only append; BeginFrame clears last frame's edges, offers each event to the
 * filter and applies the rest in arrival order. The queries read the resulting state, so their
 * answers hold until the next BeginFrame, CancelPointers or Reset. All of it lives in one
 * function-local static.
 */
#include "engine/core/runtime/Input.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {
using Kind = InputEvent::Kind;
constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
struct State {
    std::array<bool, KeyCount> held{}, down{}, up{};
    std::vector<Pointer> pointers;
    std::vector<InputEvent> queue;
    std::function<bool(const InputEvent&)> filter;
    Vector2 mouse;
};
State& S() {
    static State s;
    return s;
}
// The result points into the vector, so it is valid only until a pointer is added or erased.
Pointer* FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return S().held[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().down[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[static_cast<size_t>(k)]; }
bool Input::anyKeyDown() {
    auto& d = S().down;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

Vector2 Input::mousePosition() { return S().mouse; }

// Only button 0 exists here, and a press by mouse or finger counts as it.
bool Input::GetMouseButton(int button) {
    if (button != 0) return false;
    for (auto& p : S().pointers)
        if (p.pressed) return true;
    return false;
}
bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    for (auto& p : S().pointers)
        if (p.downThisFrame) return true;
    return false;
}
bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return false;
    for (auto& p : S().pointers)
        if (p.upThisFrame) return true;
    return false;
}

const std::vector<Pointer>& Input::pointers() { return S().pointers; }

// A touch released this frame is still in the list but no longer pressed, so it isn't counted.
int Input::touchCount() {
    int n = 0;
    for (auto& p : S().pointers) n += p.isTouch && p.pressed ? 1 : 0;
    return n;
}

void Input::QueueKey(KeyCode k, bool down) {
    S().queue.push_back({Kind::Key, k, down, 0, {}, false});
}
void Input::QueuePointerDown(int id, Vector2 pos, bool t) {
    S().queue.push_back({Kind::PointerDown, {}, false, id, pos, t});
}
void Input::QueuePointerMove(int id, Vector2 pos, bool t) {
    S().queue.push_back({Kind::PointerMove, {}, false, id, pos, t});
}
void Input::QueuePointerUp(int id, Vector2 pos, bool t) {
    S().queue.push_back({Kind::PointerUp, {}, false, id, pos, t});
}

void Input::SetFilter(std::function<bool(const InputEvent&)> filter) {
    S().filter = std::move(filter);
}
// Queued events stay queued. A later move or up for a dropped id finds no pointer and changes only
// the mouse position.
void Input::CancelPointers() {
    S().pointers.clear();
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    // Pointers released last frame are gone now.
    std::erase_if(s.pointers, [](const Pointer& p) { return !p.pressed; });
    // Pointers still held keep their position and press position; only the edge flags last a
    // single frame.
    for (auto& p : s.pointers) p.downThisFrame = p.upThisFrame = false;
    auto filter = s.filter;  // a copy: the filter may replace itself while it runs
    for (const InputEvent& e : s.queue) {
        // A taken key is cleared without setting its up flag, and a taken pointer is erased rather
        // than marked released.
        if (filter && filter(e)) {
            if (e.kind == Kind::Key)
                s.held[static_cast<size_t>(e.key)] = false;
            else
                std::erase_if(s.pointers, [&](const Pointer& p) { return p.id == e.pointerId; });
            continue;
        }
        switch (e.kind) {
            case Kind::Key: {
                size_t k = static_cast<size_t>(e.key);
                // Edges need a real change, so a repeated down for a held key sets nothing. A down
                // and up in one batch set both flags and leave the key not held.
                if (e.keyDown && !s.held[k]) s.down[k] = true;
                if (!e.keyDown && s.held[k]) s.up[k] = true;
                s.held[k] = e.keyDown;
                break;
            }
            case Kind::PointerDown: {
                // A second down for a known id restarts that pointer in place, with a new press
                // position.
                Pointer* p = FindPointer(e.pointerId);
                if (!p) {
                    s.pointers.push_back({});
                    p = &s.pointers.back();
                }
                *p = Pointer{e.pointerId, e.position, e.position, true, true, false, e.isTouch};
                break;
            }
            case Kind::PointerMove:
                if (Pointer* p = FindPointer(e.pointerId)) p->position = e.position;
                break;
            case Kind::PointerUp:
                // Requires a pressed pointer, so a release after a cancel or a taken press
                // produces no up edge.
                if (Pointer* p = FindPointer(e.pointerId); p && p->pressed) {
                    p->position = e.position;
                    p->pressed = false;
                    p->upThisFrame = true;
                }
                break;
        }
        // Runs even when no pointer matched, so the mouse position follows hovering with no button
        // down.
        if (e.kind != Kind::Key && (e.pointerId == -1 || e.isTouch)) s.mouse = e.position;
    }
    s.queue.clear();
}

void Input::Reset() {
    State& s = S();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.pointers.clear();
    s.queue.clear();
    s.filter = nullptr;
    s.mouse = {};
}

}  // namespace Engine
