#pragma once
// Shortcuts on the engine's vectors. Angles in degrees unless named radians; random draws come
// from the engine's shared generator.
#include "engine/core/math/Vector.h"

namespace KilnFramework::Runtime {

struct Vector2Extensions {
    static Engine::Vector2 MultipliedBy(Engine::Vector2 a, Engine::Vector2 b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Counter-clockwise.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
    static Engine::Vector2 RotateRadians(Engine::Vector2 v, float radians);
    // The heading measured from +y toward +x (atan2(x, y)): 0 for (0, 1), 90 for (1, 0); in [0, 360).
    static float ToAngle(Engine::Vector2 v);
    // A float in [v.x, v.y], both ends included.
    static float RandomWithin(Engine::Vector2 v);
};

struct Vector2IntExtensions {
    // An integer in [v.x, v.y), the upper end excluded.
    static int RandomWithin(Engine::Vector2Int v);
};

struct Vector3Extensions {
    static Engine::Vector3 MultipliedBy(Engine::Vector3 a, Engine::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

}  // namespace KilnFramework::Runtime
