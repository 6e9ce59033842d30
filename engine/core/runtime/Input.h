#pragma once
// Keys and pointers as seen during the current frame. The platform layer (window or test)
// queues events; the runtime applies them at the start of each frame, so a key pressed between
// frames reads as "down" for exactly the next frame. Touch and mouse both become pointers; the
// mouse is pointer id -1, touches keep their own ids. Main thread.
#include <functional>
#include <vector>
#include "engine/core/math/Vector.h"

namespace Engine {

enum class KeyCode { None, W, A, S, D, R, Space, Escape, Return, Backspace, Left, Right, Up, Down, F1, F2, F3, Count };

struct Pointer {
    int id = -1;
    Vector2 position;       // pixels from the bottom-left of the screen
    Vector2 pressPosition;  // where it went down
    bool pressed = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool isTouch = false;
};

// One platform event as queued for the next frame.
struct InputEvent {
    enum class Kind { Key, PointerDown, PointerMove, PointerUp };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;  // Key
    bool keyDown = false;         // Key
    int pointerId = -1;           // pointer kinds
    Vector2 position;             // pointer kinds
    bool isTouch = false;
};

class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKeyDown();

    // The mouse (or the first touch when a touch is active).
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointers of this frame: pressed ones, and those released during it.
    static const std::vector<Pointer>& pointers();
    static int touchCount();

    // Platform side: queue events for the next frame.
    static void QueueKey(KeyCode k, bool down);
    static void QueuePointerDown(int id, Vector2 position, bool isTouch = false);
    static void QueuePointerMove(int id, Vector2 position, bool isTouch = false);
    static void QueuePointerUp(int id, Vector2 position, bool isTouch = false);

    // An overlay in front of the game (an advert) sees each event first, while the frame's input
    // is applied, and answers true for those it takes: the game never sees a taken event. A
    // pointer the game holds whose event is taken is dropped without a release, so nothing under
    // it clicks; likewise a held key. An empty function takes nothing. Input::Reset clears it.
    static void SetFilter(std::function<bool(const InputEvent&)> filter);
    // Drops every pointer the game holds, without a release (an overlay has covered the game).
    static void CancelPointers();

    // Runtime side.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Engine
