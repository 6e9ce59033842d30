#include "framework/core/debug/KilnDebug.h"

// The logging and drawing are in development builds only: a release build holds none of these
// texts and no KILN_DEBUG call.
#if KILN_DEBUG_ENABLED

#include <algorithm>
#include <cmath>
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"

namespace KilnFramework::Runtime {

namespace {
using Engine::Color;
using Engine::Vector3;

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
std::vector<KilnDebug::Line>& Store() {
    static std::vector<KilnDebug::Line> lines;
    return lines;
}
bool& Shown() {
    static bool shown = false;
    return shown;
}

// Rounds to the nearest whole number: 0.5 gives 127.5 and so 128, which prints as 80 in hex.
int Channel(float c) { return static_cast<int>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255)); }

// Exists for its initialiser, which registers the expiry system during static initialisation; the
// value itself carries nothing.
const bool expiring = [] {
    Engine::Runtime::AddSystem(Engine::Phase::EndOfFrame, 0,
                               [] { KilnDebug::ExpireLines(Engine::Time::unscaledTimeAsDouble()); });
    return true;
}();
}  // namespace

// The tags contain no braces, so a format string wrapped here before it is filled in keeps its
// placeholders working.
std::string KilnDebug::Coloured(const std::string& text, Color color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(color.r), Channel(color.g), Channel(color.b),
                       text);
}

std::string KilnDebug::Format(std::string_view format, fmt::format_args args) {
    try {
        // The format is checked only at run time: "{2}" with two arguments throws here and is
        // turned into the note below.
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        return std::string(format) + " [format does not match its arguments: " + e.what() + "]";
    }
}

std::string KilnDebug::Prefix(const std::string& typeName) { return "[" + typeName + "]:"; }

void KilnDebug::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    if (!Shown()) return;
    // A negative duration counts as 0. Drawn at time 10, duration 0 expires at 10 and goes in that
    // frame's final pass; duration 2 stays until 12.
    Store().push_back({start, end, color, Engine::Time::unscaledTimeAsDouble() + std::max(duration, 0.0f)});
}

// The direction is not normalised: its length is the length drawn.
void KilnDebug::DrawRay(const Ray& ray, Color color, float duration) {
    DrawLine(ray.origin, ray.origin + ray.direction, color, duration);
}

void KilnDebug::DrawCircle(Vector3 center, float radius, float angleStep, Color color, float duration) {
    // A step that is not a positive number would never reach the full turn. Reported also while
    // nothing is shown: the call is wrong either way.
    if (!(angleStep > 0)) {
        Engine::Debug::LogError(fmt::format("KilnDebug.DrawCircle: the angle step must be above 0, not {}", angleStep));
        return;
    }
    if (!Shown()) return;
    constexpr float FullTurn = 6.2831855f;
    float step = angleStep * 3.14159265358979f / 180;
    // A step this fine would ask for more segments than anyone can see, or stop advancing the
    // angle altogether once adding it to the angle rounds to nothing.
    if (!(FullTurn / step <= static_cast<float>(MaxCircleSegments))) step = FullTurn / MaxCircleSegments;
    const Vector3 first{center.x + radius, center.y, center.z};
    Vector3 previous = first;
    int segments = 1;  // the closing one
    for (float angle = step; angle < FullTurn && segments < MaxCircleSegments; angle += step, ++segments) {
        Vector3 next{center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius, center.z};
        DrawLine(previous, next, color, duration);
        previous = next;
    }
    DrawLine(previous, first, color, duration);
}

void KilnDebug::DrawBox(Vector3 origin, Vector3 halfExtents, Engine::Quaternion orientation, Color color) {
    DrawBox(Box(origin, halfExtents, orientation), color);
}

// No duration is passed on, so the edges last one frame and a box must be drawn again each frame
// to stay visible.
void KilnDebug::DrawBox(const Box& box, Color color) {
    // Front face, back face, then the four edges between them.
    DrawLine(box.frontTopLeft(), box.frontTopRight(), color);
    DrawLine(box.frontTopRight(), box.frontBottomRight(), color);
    DrawLine(box.frontBottomRight(), box.frontBottomLeft(), color);
    DrawLine(box.frontBottomLeft(), box.frontTopLeft(), color);
    DrawLine(box.backTopLeft(), box.backTopRight(), color);
    DrawLine(box.backTopRight(), box.backBottomRight(), color);
    DrawLine(box.backBottomRight(), box.backBottomLeft(), color);
    DrawLine(box.backBottomLeft(), box.backTopLeft(), color);
    DrawLine(box.frontTopLeft(), box.backTopLeft(), color);
    DrawLine(box.frontTopRight(), box.backTopRight(), color);
    DrawLine(box.frontBottomRight(), box.backBottomRight(), color);
    DrawLine(box.frontBottomLeft(), box.backBottomLeft(), color);
}

void KilnDebug::DrawBoxCastOnHit(Vector3 origin, Vector3 halfExtents, Engine::Quaternion orientation,
                                 Vector3 direction, float hitDistance, Color color) {
    // The distance counts in world units whatever the direction's length: (0, 0, 2) with a
    // distance of 3 moves the centre by 3, not 6.
    DrawBox(CastCenterOnCollision(origin, direction, hitDistance), halfExtents, orientation, color);
}

void KilnDebug::DrawBoxCastBox(Vector3 origin, Vector3 halfExtents, Engine::Quaternion orientation,
                               Vector3 direction, float distance, Color color) {
    Vector3 end = origin + direction.normalized() * distance;
    DrawBox(origin, halfExtents, orientation, color);
    // Halfway to white: pure red becomes (1, 0.5, 0.5).
    DrawBox(end, halfExtents, orientation, Color::Lerp(color, Color::white(), 0.5f));
}

// This is the live list, so drawing while iterating over it can invalidate the iterators.
const std::vector<KilnDebug::Line>& KilnDebug::lines() { return Store(); }

// The time passed in must come from the unscaled clock that DrawLine stamps with.
void KilnDebug::ExpireLines(double now) {
    std::erase_if(Store(), [now](const Line& l) { return l.until <= now; });
}

void KilnDebug::ClearLines() { Store().clear(); }

bool KilnDebug::linesShown() { return Shown(); }

void KilnDebug::linesShown(bool shown) {
    Shown() = shown;
    // Cleared at once, so that old segments do not reappear when showing is switched on again.
    if (!shown) Store().clear();
}

}  // namespace KilnFramework::Runtime

#else

namespace KilnFramework::Runtime {

// A release build draws nothing, but whoever shows the lines (the overlay, its tests) still
// links: the list stays empty and asking to keep lines does nothing.
const std::vector<KilnDebug::Line>& KilnDebug::lines() {
    static const std::vector<Line> none;
    return none;
}
bool KilnDebug::linesShown() { return false; }
void KilnDebug::linesShown(bool) {}
void KilnDebug::ExpireLines(double) {}
void KilnDebug::ClearLines() {}

}  // namespace KilnFramework::Runtime

#endif
