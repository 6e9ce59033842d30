/*
 * Turns vectors, measures their heading and draws random numbers between their two components.
 * Degrees are converted here because the standard trigonometric functions work in radians.
 */
#include "framework/core/extensions/VectorExtensions.h"

#include <cmath>
#include "engine/core/math/Random.h"

namespace KilnFramework::Runtime {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.2958f;
}  // namespace

Engine::Vector2 Vector2Extensions::Rotate(Engine::Vector2 v, float degrees) {
    return RotateRadians(v, degrees * kDegToRad);
}

Engine::Vector2 Vector2Extensions::RotateRadians(Engine::Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Vector2Extensions::ToAngle(Engine::Vector2 v) {
    // x comes first, which measures from +y; (-1, 0) gives -90 and then 270.
    float angle = std::atan2(v.x, v.y) * kRadToDeg;
    if (angle < 0) angle += 360;
    // A tiny negative angle plus 360 rounds to 360 in float; the range stays [0, 360).
    return angle >= 360 ? 0 : angle;
}

float Vector2Extensions::RandomWithin(Engine::Vector2 v) {
    return Engine::Random::Range(v.x, v.y);
}

int Vector2IntExtensions::RandomWithin(Engine::Vector2Int v) {
    return Engine::Random::Range(v.x, v.y);
}

}  // namespace KilnFramework::Runtime
