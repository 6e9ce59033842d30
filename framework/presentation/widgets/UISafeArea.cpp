/*
 * Polls the screen each frame and turns the safe rectangle, in pixels, into panel anchors, which
 * are fractions of the screen. Refresh compares the current values with the last ones applied, so
 * the anchors are written only on a change. Development builds may swap in a simulated rectangle
 * before that comparison, so changing Sim while running takes effect on the next frame.
 */
#include "framework/presentation/widgets/UISafeArea.h"

#include <fmt/format.h>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UISafeArea, "KilnFramework.Runtime.UISafeArea")

namespace KilnFramework::Runtime {

namespace {
using Engine::Rect;
using Engine::Screen;

#if defined(PAWLO_DEVELOPMENT)
// Points into the class's static arrays, so the result stays valid; null means no simulation.
const std::array<Rect, 2>* Simulated(UISafeArea::SimDevice device) {
    switch (device) {
        case UISafeArea::SimDevice::iPhoneX: return &UISafeArea::NSA_iPhoneX;
        case UISafeArea::SimDevice::iPhoneXsMax: return &UISafeArea::NSA_iPhoneXsMax;
        case UISafeArea::SimDevice::Pixel3XL_LSL: return &UISafeArea::NSA_Pixel3XL_LSL;
        case UISafeArea::SimDevice::Pixel3XL_LSR: return &UISafeArea::NSA_Pixel3XL_LSR;
        case UISafeArea::SimDevice::None: break;
    }
    return nullptr;
}
#endif
}  // namespace

void UISafeArea::Awake() {
    Panel = dynamic_cast<Engine::RectTransform*>(transformCached());
    if (!Panel) {
        Engine::Debug::LogError("UISafeArea: '" + sceneObject()->name() +
                                "' has no rect transform to fit into the safe area; the object is removed");
        Engine::Object::Destroy(sceneObject());
        return;
    }
    Refresh();
}

void UISafeArea::Update() { Refresh(); }

void UISafeArea::Refresh() {
    // Panel stays null when Awake found no rect transform.
    if (!Panel) return;
    Rect safe = GetSafeArea();
    if (safe != LastSafeArea || Screen::width() != LastScreenSize.x || Screen::height() != LastScreenSize.y ||
        Screen::orientation() != LastOrientation) {
        LastScreenSize = {Screen::width(), Screen::height()};
        LastOrientation = Screen::orientation();
        ApplySafeArea(safe);
    }
}

Rect UISafeArea::GetSafeArea() const {
    Rect safe = Screen::safeArea();
#if defined(PAWLO_DEVELOPMENT)
    if (const std::array<Rect, 2>* sim = Simulated(Sim)) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // A square screen counts as landscape, since only a height above the width picks entry 0.
        const Rect n = (*sim)[Screen::height() > Screen::width() ? 0 : 1];
        safe = {n.x * w, n.y * h, n.width * w, n.height * h};
    }
#endif
    return safe;
}

// For the simulated iPhoneX on a 1125 x 2436 screen, r is about y = 102, height = 2202, which
// gives anchors from (0, 0.042) to (1, 0.946).
void UISafeArea::ApplySafeArea(Rect r) {
    // Stored before the Conform flags alter r, because Refresh compares it with the raw rectangle;
    // storing the altered one could make every frame look like a change.
    LastSafeArea = r;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!ConformX) {
        r.x = 0;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = h;
    }
    // Guards the divisions below. The size has already been recorded by Refresh, so a later usable
    // size differs from it and is applied then.
    if (w >= 1 && h >= 1) {
        Engine::Vector2 anchorMin{r.x / w, r.y / h};
        Engine::Vector2 anchorMax{(r.x + r.width) / w, (r.y + r.height) / h};
        if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
            Panel->anchorMin(anchorMin);
            Panel->anchorMax(anchorMax);
        }
    }
    if (Logging)
        Engine::Debug::Log(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                       sceneObject()->name(), r.x, r.y, r.width, r.height, Screen::width(),
                                       Screen::height()));
}

}  // namespace KilnFramework::Runtime
