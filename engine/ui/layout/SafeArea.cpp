/*
 * Reads the screen's safe area in pixels and rescales it on request, with no cached state.
 */
#include "engine/ui/layout/SafeArea.h"

#include "engine/core/runtime/Application.h"
#include "engine/ui/layout/Canvas.h"

namespace Engine {

Rect SafeArea::pixels() { return Screen::safeArea(); }

Rect SafeArea::normalized() {
    float w = float(Screen::width()), h = float(Screen::height());
    // Without this, a zero-size screen would divide by zero and give infinite or NaN anchors.
    if (w < 1 || h < 1) return {};
    Rect r = pixels();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Rect SafeArea::InCanvasUnits(const Canvas& canvas) {
    float s = canvas.scaleFactor();
    Rect r = pixels();
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

}  // namespace Engine
