#pragma once
// Frame time. Scaled time follows timeScale; unscaled time does not. Inside a fixed step
// deltaTime answers the fixed step length, as the platform does. Main thread.
#include <cstdint>

namespace Engine {

class IClock;

class Time {
public:
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void fixedDeltaTime(float v) { s_fixedDeltaTime = v; }
    static float fixedTime() { return static_cast<float>(s_fixedTime); }
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void maximumDeltaTime(float v) { s_maximumDeltaTime = v; }
    static float timeScale() { return s_timeScale; }
    static void timeScale(float v) { s_timeScale = v < 0 ? 0 : v; }
    static int frameCount() { return s_frameCount; }
    static bool inFixedTimeStep() { return s_inFixedStep; }
    static float realtimeSinceStartup();

    // Runtime side.
    static void SetClock(const IClock* clock);
    static const IClock* clock() { return s_clock; }
    // Starts a frame: reads the clock, caps the step, advances the times. Answers the scaled
    // time the fixed-step accumulator receives.
    static double BeginFrame();
    static void SetInFixedStep(bool in) { s_inFixedStep = in; }
    static void AdvanceFixedTime() { s_fixedTime += s_fixedDeltaTime; }
    static void Reset();

private:
    static inline const IClock* s_clock = nullptr;
    static inline double s_startReal = 0;
    static inline double s_lastReal = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_fixedTime = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maximumDeltaTime = 0.3333333f;
    static inline float s_timeScale = 1;
    static inline int s_frameCount = 0;
    static inline bool s_inFixedStep = false;
    static inline bool s_started = false;
};

}  // namespace Engine
