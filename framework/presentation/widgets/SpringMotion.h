#pragma once
// A damped spring, advanced in closed form (exact for any step length): the coefficients for one
// step of deltaTime at angular frequency ω and damping ratio ζ, then position and velocity are
// moved toward the equilibrium with them. ζ > 1 is over-damped, ζ < 1 under-damped (it swings
// through the equilibrium), ζ = 1 (within 1e-4) critically damped; ω below 1e-4 leaves everything
// as it is. Negative ω and ζ count as 0. Pure functions; any thread.
#include "engine/core/math/Vector.h"

namespace KilnFramework::Runtime {

struct DampedSpringMotionParams {
    float posPosCoef = 1;
    float posVelCoef = 0;
    float velPosCoef = 0;
    float velVelCoef = 1;
};

class SpringMotion {
public:
    static DampedSpringMotionParams CalcDampedSpringMotionParams(float deltaTime, float angularFrequency,
                                                                 float dampingRatio);
    static void UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                         const DampedSpringMotionParams& params);
    static void CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition,
                                               float deltaTime, float angularFrequency, float dampingRatio);
    // Each component advanced with the same coefficients.
    static void CalcDampedSimpleHarmonicMotion(Engine::Vector2& position, Engine::Vector2& velocity,
                                               Engine::Vector2 equilibriumPosition, float deltaTime,
                                               float angularFrequency, float dampingRatio);
    static void CalcDampedSimpleHarmonicMotion(Engine::Vector3& position, Engine::Vector3& velocity,
                                               Engine::Vector3 equilibriumPosition, float deltaTime,
                                               float angularFrequency, float dampingRatio);
};

}  // namespace KilnFramework::Runtime
