#pragma once
// Development diagnostics: formatted and coloured log lines, assertions that log instead of
// stopping, and lines, rays, circles and boxes drawn over the scene for a while.
//
// Every diagnostic goes through KILN_DEBUG, which drops the call, arguments included, from
// release builds: the call sits in an `if constexpr` branch that is discarded there, so it is
// still type-checked but never evaluated or emitted, and the definitions of the logging and
// drawing operations are compiled only into development builds (such a call outside the macro
// fails to link in a release build). The line list's accessors (lines, linesShown, ExpireLines,
// ClearLines) exist in every build; in a release build the list stays empty.
//
//   KILN_DEBUG(Log<Hive>("released {0} of {1}", _spawned, _count));
//   KILN_DEBUG(DrawCircle(position(), 0.5f, 15));
//
// Formats use numbered placeholders ("{0}", "{1}"). A format that does not match its arguments
// never raises: the line shows the format text with a note instead, since a diagnostic must not
// stop the game. The geometry helpers (Box, CastCenterOnCollision, RotatePointAroundPivot) are
// plain maths and usable anywhere.
//
// Drawn lines are kept in a list that the debug overlay reads each frame; a line lives for its
// duration in unscaled seconds and at least until the end of the frame it was drawn in (duration
// 0: one frame). Lines are kept only while something shows them (linesShown, which the overlay
// sets while it is visible): otherwise drawing is a test and a return, so diagnostics in busy
// code cost nothing while nobody looks. Main thread; drawing appends to a reused list, logging
// formats into a string.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <fmt/format.h>
#include "engine/core/logging/Log.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"
#include "engine/core/reflection/TypeRegistry.h"

#if defined(PAWLO_DEVELOPMENT)
#define KILN_DEBUG_ENABLED 1
#else
#define KILN_DEBUG_ENABLED 0
#endif

#define KILN_DEBUG(...)                                                  \
    do {                                                                 \
        if constexpr (::KilnFramework::Runtime::KilnDebug::enabled) {    \
            ::KilnFramework::Runtime::KilnDebug::__VA_ARGS__;            \
        }                                                                \
    } while (false)

template <>
struct fmt::formatter<Engine::Vector2> : fmt::formatter<float> {
    auto format(const Engine::Vector2& v, format_context& ctx) const {
        return fmt::format_to(ctx.out(), "({}, {})", v.x, v.y);
    }
};
template <>
struct fmt::formatter<Engine::Vector3> : fmt::formatter<float> {
    auto format(const Engine::Vector3& v, format_context& ctx) const {
        return fmt::format_to(ctx.out(), "({}, {}, {})", v.x, v.y, v.z);
    }
};
template <>
struct fmt::formatter<Engine::Color> : fmt::formatter<float> {
    auto format(const Engine::Color& c, format_context& ctx) const {
        return fmt::format_to(ctx.out(), "RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
    }
};

namespace KilnFramework::Runtime {

class KilnDebug {
public:
    static constexpr bool enabled = KILN_DEBUG_ENABLED != 0;

    // An oriented box by its four front corners relative to its centre; each back corner is the
    // point opposite a front corner through the centre.
    struct Box {
        Engine::Vector3 localFrontTopLeft, localFrontTopRight, localFrontBottomLeft, localFrontBottomRight;
        Engine::Vector3 origin;

        Box(Engine::Vector3 origin_, Engine::Vector3 halfExtents)
            : localFrontTopLeft{-halfExtents.x, halfExtents.y, -halfExtents.z},
              localFrontTopRight{halfExtents.x, halfExtents.y, -halfExtents.z},
              localFrontBottomLeft{-halfExtents.x, -halfExtents.y, -halfExtents.z},
              localFrontBottomRight{halfExtents.x, -halfExtents.y, -halfExtents.z},
              origin(origin_) {}
        Box(Engine::Vector3 origin_, Engine::Vector3 halfExtents, Engine::Quaternion orientation)
            : Box(origin_, halfExtents) {
            Rotate(orientation);
        }
        // Turns the four local front corners about the box centre.
        void Rotate(Engine::Quaternion orientation) {
            localFrontTopLeft = orientation * localFrontTopLeft;
            localFrontTopRight = orientation * localFrontTopRight;
            localFrontBottomLeft = orientation * localFrontBottomLeft;
            localFrontBottomRight = orientation * localFrontBottomRight;
        }

        Engine::Vector3 localBackTopLeft() const { return -localFrontBottomRight; }
        Engine::Vector3 localBackTopRight() const { return -localFrontBottomLeft; }
        Engine::Vector3 localBackBottomLeft() const { return -localFrontTopRight; }
        Engine::Vector3 localBackBottomRight() const { return -localFrontTopLeft; }

        Engine::Vector3 frontTopLeft() const { return origin + localFrontTopLeft; }
        Engine::Vector3 frontTopRight() const { return origin + localFrontTopRight; }
        Engine::Vector3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
        Engine::Vector3 frontBottomRight() const { return origin + localFrontBottomRight; }
        Engine::Vector3 backTopLeft() const { return origin + localBackTopLeft(); }
        Engine::Vector3 backTopRight() const { return origin + localBackTopRight(); }
        Engine::Vector3 backBottomLeft() const { return origin + localBackBottomLeft(); }
        Engine::Vector3 backBottomRight() const { return origin + localBackBottomRight(); }
    };

    struct Ray {
        Engine::Vector3 origin;
        Engine::Vector3 direction;
    };

    // One drawn segment, in world units.
    struct Line {
        Engine::Vector3 start, end;
        Engine::Color color;
        double until;  // unscaled time after which it goes, at the end of a frame
    };

    // --- Logging ---------------------------------------------------------------------------

    // The message's text, in the colour when one is given.
    template <class T>
    static void Log(const T& message) {
        Engine::Debug::Log(Text(message));
    }
    template <class T>
    static void Log(const T& message, Engine::Color color) {
        Engine::Debug::Log(Coloured(Text(message), color));
    }
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void Log(std::string_view format, const Args&... args) {
        Engine::Debug::Log(Format(format, fmt::make_format_args(args...)));
    }
    // The format is wrapped in the colour tags before it is filled in.
    template <class... Args>
        requires(sizeof...(Args) > 0)
    static void Log(std::string_view format, Engine::Color color, const Args&... args) {
        Engine::Debug::Log(Format(Coloured(std::string(format), color), fmt::make_format_args(args...)));
    }
    // "[<T's registered name>]:" then the formatted text.
    template <class T, class... Args>
    static void Log(std::string_view format, const Args&... args) {
        Engine::Debug::Log(Prefix(Engine::TypeRegistry::NameOf<T>()) + Format(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void LogWarning(std::string_view format, const Args&... args) {
        Engine::Debug::LogWarning(Format(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void LogError(std::string_view format, const Args&... args) {
        Engine::Debug::LogError(Format(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void AssertIfTrue(bool condition, std::string_view format, const Args&... args) {
        if (condition) LogError(format, args...);
    }
    template <class... Args>
    static void AssertIfFalse(bool condition, std::string_view format, const Args&... args) {
        if (!condition) LogError(format, args...);
    }

    // "<color=#RRGGBB>" + text + "</color>": each channel clamped to 0..1 and scaled to 0..255,
    // alpha left out.
    static std::string Coloured(const std::string& text, Engine::Color color);
    // The filled-in format, or the format text with a note when it does not match its arguments.
    static std::string Format(std::string_view format, fmt::format_args args);
    static std::string Prefix(const std::string& typeName);

    // --- Drawing ---------------------------------------------------------------------------

    static void DrawLine(Engine::Vector3 start, Engine::Vector3 end, Engine::Color color = Engine::Color::white(),
                         float duration = 0);
    static void DrawRay(const Ray& ray, Engine::Color color = Engine::Color::white(), float duration = 0);
    // A circle in the x-y plane from segments `angleStep` degrees apart; a step of 0 or less
    // draws nothing and logs an error. A step finer than a full turn in MaxCircleSegments is
    // drawn with MaxCircleSegments segments.
    static constexpr int MaxCircleSegments = 720;
    static void DrawCircle(Engine::Vector3 center, float radius, float angleStep,
                           Engine::Color color = Engine::Color::white(), float duration = 0);
    static void DrawBox(Engine::Vector3 origin, Engine::Vector3 halfExtents, Engine::Quaternion orientation,
                        Engine::Color color = Engine::Color::white());
    // The box's twelve edges.
    static void DrawBox(const Box& box, Engine::Color color = Engine::Color::white());
    // The box where a cast along `direction` stopped after `hitDistance`.
    static void DrawBoxCastOnHit(Engine::Vector3 origin, Engine::Vector3 halfExtents, Engine::Quaternion orientation,
                                 Engine::Vector3 direction, float hitDistance,
                                 Engine::Color color = Engine::Color::white());
    // The start box (in the colour) and the end box `distance` along `direction` (in a lighter
    // tint of it).
    static void DrawBoxCastBox(Engine::Vector3 origin, Engine::Vector3 halfExtents, Engine::Quaternion orientation,
                               Engine::Vector3 direction, float distance, Engine::Color color = Engine::Color::white());

    // origin + normalized direction × hitDistance; a direction of length 1e-5 or less counts as
    // zero and gives the origin.
    static Engine::Vector3 CastCenterOnCollision(Engine::Vector3 origin, Engine::Vector3 direction,
                                                 float hitDistance) {
        float length = direction.magnitude();
        if (length <= 1e-5f) return origin;
        return origin + direction * (hitDistance / length);
    }
    static Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                                  Engine::Quaternion rotation) {
        return pivot + rotation * (point - pivot);
    }

    // The segments to draw now (the overlay reads them).
    static const std::vector<Line>& lines();
    // Whether drawn lines are kept (off at start). Turning it off drops the kept ones.
    static bool linesShown();
    static void linesShown(bool shown);
    // Drops the segments whose time is up (run at the end of every frame) or all of them.
    static void ExpireLines(double now);
    static void ClearLines();

private:
    template <class T>
    static std::string Text(const T& message) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(message));
        else if constexpr (fmt::is_formattable<T>::value) return fmt::format("{}", message);
        else return Engine::TypeRegistry::NameOf<T>();  // like an object without its own text
    }
};

}  // namespace KilnFramework::Runtime
