// The damped spring against the closed-form solution of x'' + 2ζωx' + ω²x = 0 in each damping
// regime, and the degenerate cases.
#include <gtest/gtest.h>
#include <cmath>
#include "framework/presentation/widgets/SpringMotion.h"

using KilnFramework::Runtime::DampedSpringMotionParams;
using KilnFramework::Runtime::SpringMotion;

namespace {

// Position and velocity at time t, from x0 and v0 (equilibrium 0).
struct State {
    double x, v;
};
// Picks the formula by damping ratio z, with w as the angular frequency. The results are offsets
// from the equilibrium, so callers must subtract theirs before comparing.
State Exact(double x0, double v0, double w, double z, double t) {
    if (z > 1) {
        // r1 and r2 are the roots of r² + 2zwr + w² = 0; c1 and c2 follow from c1 + c2 = x0 and c1
        // r1 + c2 r2 = v0. For w = 4 and z = 2.5, s is about 9.165 and the roots about -19.165 and
        // -0.835.
        double s = w * std::sqrt(z * z - 1), r1 = -z * w - s, r2 = -z * w + s;
        double c2 = (v0 - r1 * x0) / (r2 - r1), c1 = x0 - c2;
        return {c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t), c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t)};
    }
    if (z < 1) {
        // b comes from the starting velocity, v0 = -a x0 + b wd.
        double wd = w * std::sqrt(1 - z * z), a = z * w, b = (v0 + a * x0) / wd, e = std::exp(-a * t);
        double x = e * (x0 * std::cos(wd * t) + b * std::sin(wd * t));
        // The product rule gives the last term; x already contains the factor e.
        double v = e * (-x0 * wd * std::sin(wd * t) + b * wd * std::cos(wd * t)) - a * x;
        return {x, v};
    }
    // At z = 1 the roots coincide and both formulas above would divide by zero, hence the separate
    // form.
    double b = v0 + w * x0, e = std::exp(-w * t);
    return {(x0 + b * t) * e, (b - w * (x0 + b * t)) * e};
}

TEST(SpringMotionTest, EachDampingRegimeMatchesTheClosedFormSolution) {
    struct Case {
        const char* regime;
        float zeta;
    };
    const Case cases[] = {{"over-damped", 2.5f}, {"under-damped", 0.3f}, {"critically damped", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regime);
        // The spring starts at 10 + 3 = 13. Five steps of 0.1 s make up the 0.5 s handed to Exact.
        const float omega = 4, x0 = 3, v0 = -2, equilibrium = 10;
        float x = equilibrium + x0, v = v0;
        // Several steps: each is exact, so their sum is too.
        for (int i = 0; i < 5; ++i) SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, equilibrium, 0.1f, omega, c.zeta);
        State e = Exact(x0, v0, omega, c.zeta, 0.5);
        EXPECT_NEAR(x - equilibrium, e.x, 1e-4);
        EXPECT_NEAR(v, e.v, 1e-4);
    }
}

TEST(SpringMotionTest, NoFrequencyOrNoTimeLeavesEverythingAsItIs) {
    struct Case {
        float dt, omega, zeta;
    };
    // The first two cases have no usable frequency, zero or negative; the other three have zero
    // time, one for each damping regime. All must give the identity: the new position is the old
    // one, and so is the velocity.
    const Case cases[] = {{0.5f, 0, 0.5f}, {0.5f, -3, 0.5f}, {0, 4, 1}, {0, 4, 0.2f}, {0, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dt << " " << c.omega << " " << c.zeta);
        DampedSpringMotionParams p = SpringMotion::CalcDampedSpringMotionParams(c.dt, c.omega, c.zeta);
        EXPECT_NEAR(p.posPosCoef, 1, 1e-6);
        EXPECT_NEAR(p.posVelCoef, 0, 1e-6);
        EXPECT_NEAR(p.velPosCoef, 0, 1e-6);
        EXPECT_NEAR(p.velVelCoef, 1, 1e-6);
    }
    Engine::Vector3 pos{1, 2, 3}, vel{4, 5, 6};
    // A whole second passes with a velocity that is not zero, yet the position must not drift
    // either.
    SpringMotion::CalcDampedSimpleHarmonicMotion(pos, vel, {0, 0, 0}, 1, 0, 1);
    EXPECT_EQ(pos, (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(vel, (Engine::Vector3{4, 5, 6}));
}

TEST(SpringMotionTest, VectorsAdvanceEachComponentWithTheSameCoefficients) {
    Engine::Vector2 pos{1, -2}, vel{0, 3};
    SpringMotion::CalcDampedSimpleHarmonicMotion(pos, vel, {0.5f, 0.5f}, 0.2f, 6, 0.4f);
    // The two axes start from different values, so mixing them up would show.
    float x = 1, vx = 0, y = -2, vy = 3;
    SpringMotion::CalcDampedSimpleHarmonicMotion(x, vx, 0.5f, 0.2f, 6, 0.4f);
    SpringMotion::CalcDampedSimpleHarmonicMotion(y, vy, 0.5f, 0.2f, 6, 0.4f);
    EXPECT_FLOAT_EQ(pos.x, x);
    EXPECT_FLOAT_EQ(pos.y, y);
    EXPECT_FLOAT_EQ(vel.y, vy);
}

}  // namespace
