#pragma once
// The screen's safe area (Screen::safeArea, pixels from the bottom-left) seen from the UI:
// as normalised anchors over the screen, or as a rectangle in a canvas's units.
#include "engine/core/math/Rect.h"

namespace Engine {

class Canvas;

class SafeArea {
public:
    // Pixels.
    static Rect pixels();
    // x, y, width, height as fractions of the screen (all zero for a zero-size screen).
    static Rect normalized();
    // Pixels divided by the canvas's scale factor.
    static Rect InCanvasUnits(const Canvas& canvas);
};

}  // namespace Engine
