/*
 * Moves a value towards an equilibrium like a damped spring, using the exact solution of the
 * motion instead of small integration steps. CalcDampedSpringMotionParams turns a time step, an
 * angular frequency and a damping ratio into four coefficients, and UpdateDampedSpringMotion
 * applies them to position and velocity. The coefficients do not depend on the position, so one
 * set serves all axes of a vector.
 */
#include "framework/presentation/widgets/SpringMotion.h"

#include <algorithm>
#include <cmath>

namespace KilnFramework::Runtime {

namespace {
constexpr float Epsilon = 0.0001f;
}

DampedSpringMotionParams SpringMotion::CalcDampedSpringMotionParams(float t, float omega, float zeta) {
    zeta = std::max(zeta, 0.0f);
    omega = std::max(omega, 0.0f);
    DampedSpringMotionParams p;
    // zb and alpha below are multiples of omega and are divided by, so a spring with next to no
    // frequency, or a negative one clamped to 0, leaves here with the default coefficients.
    if (omega < Epsilon) return p;
    if (zeta > 1 + Epsilon) {
        // Overdamped, two decay rates and no swing: omega 4 and zeta 1.25 give za = -5 and zb = 3,
        // so z1 = -8 and z2 = -2.
        const float za = -omega * zeta;
        const float zb = omega * std::sqrt(zeta * zeta - 1);
        const float z1 = za - zb, z2 = za + zb;
        const float e1 = std::exp(z1 * t), e2 = std::exp(z2 * t);
        const float k = 1 / (2 * zb);
        p.posPosCoef = e1 * k * z2 - z2 * e2 * k + e2;
        p.posVelCoef = e2 * k - e1 * k;
        p.velPosCoef = (z1 * e1 * k - z2 * e2 * k + e2) * z2;
        p.velVelCoef = z2 * e2 * k - z1 * e1 * k;
    } else if (zeta < 1 - Epsilon) {
        // Underdamped, a swing of frequency alpha inside a decay of rate a: omega 5 and zeta 0.6
        // give a = 3 and alpha = 4.
        const float a = omega * zeta;
        const float alpha = omega * std::sqrt(1 - zeta * zeta);
        const float e = std::exp(-a * t), c = std::cos(alpha * t), s = std::sin(alpha * t);
        const float q = e * a * s / alpha;
        p.posPosCoef = e * c + q;
        p.posVelCoef = e * s / alpha;
        p.velPosCoef = -e * s * alpha - a * q;
        p.velVelCoef = e * c - q;
    } else {
        // Critically damped, also used within Epsilon of 1, where the divisor zb or alpha would be
        // close to 0. With omega 2 and t 0.5, e is 0.368 and posPosCoef 0.736, so an offset of 10
        // at rest shrinks to 7.36.
        const float e = std::exp(-omega * t);
        const float tt = t * e;
        const float f = tt * omega;
        p.posPosCoef = f + e;
        p.posVelCoef = tt;
        p.velPosCoef = -omega * f;
        p.velVelCoef = e - f;
    }
    return p;
}

void SpringMotion::UpdateDampedSpringMotion(float& position, float& velocity, float equilibrium,
                                            const DampedSpringMotionParams& p) {
    // Both are saved first, because the new velocity needs the offset from before position is
    // overwritten.
    const float x = position - equilibrium, v = velocity;
    position = x * p.posPosCoef + v * p.posVelCoef + equilibrium;
    velocity = x * p.velPosCoef + v * p.velVelCoef;
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibrium, float dt,
                                                  float omega, float zeta) {
    UpdateDampedSpringMotion(position, velocity, equilibrium, CalcDampedSpringMotionParams(dt, omega, zeta));
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(Engine::Vector2& position, Engine::Vector2& velocity,
                                                  Engine::Vector2 equilibrium, float dt, float omega, float zeta) {
    const DampedSpringMotionParams p = CalcDampedSpringMotionParams(dt, omega, zeta);
    UpdateDampedSpringMotion(position.x, velocity.x, equilibrium.x, p);
    UpdateDampedSpringMotion(position.y, velocity.y, equilibrium.y, p);
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(Engine::Vector3& position, Engine::Vector3& velocity,
                                                  Engine::Vector3 equilibrium, float dt, float omega, float zeta) {
    const DampedSpringMotionParams p = CalcDampedSpringMotionParams(dt, omega, zeta);
    UpdateDampedSpringMotion(position.x, velocity.x, equilibrium.x, p);
    UpdateDampedSpringMotion(position.y, velocity.y, equilibrium.y, p);
    UpdateDampedSpringMotion(position.z, velocity.z, equilibrium.z, p);
}

}  // namespace KilnFramework::Runtime
