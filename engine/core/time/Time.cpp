/*
 * Advances the frame times from a clock, with the capped real step feeding unscaled time and its
 * scaled copy feeding scaled time.
 */
#include "engine/core/time/Time.h"

#include <algorithm>
#include "engine/core/time/Clock.h"

namespace Engine {

namespace {
const SteadyClock& DefaultClock() {
    static SteadyClock c;
    return c;
}
}  // namespace

void Time::SetClock(const IClock* clock) {
    s_clock = clock;
    // The next BeginFrame takes its start from the new clock, giving a delta of 0 instead of a
    // difference between two clocks.
    s_started = false;
}

float Time::realtimeSinceStartup() {
    const IClock* c = s_clock ? s_clock : &DefaultClock();
    return static_cast<float>(c->Now() - s_startReal);
}

double Time::BeginFrame() {
    const IClock* c = s_clock ? s_clock : &DefaultClock();
    double now = c->Now();
    if (!s_started) {
        s_started = true;
        s_startReal = now;
        s_lastReal = now;
    }
    double raw = std::max(0.0, now - s_lastReal);
    s_lastReal = now;
    // The unscaled delta is capped like the scaled one, as on the platform.
    double step = std::min(raw, static_cast<double>(s_maximumDeltaTime));
    s_unscaledDeltaTime = static_cast<float>(step);
    s_unscaledTime += step;
    // With a 2 s stall, a maximum of 0.3333333 and a timeScale of 0.5, step is about 0.333 and
    // scaled about 0.167.
    double scaled = step * s_timeScale;
    s_deltaTime = static_cast<float>(scaled);
    s_time += scaled;
    ++s_frameCount;
    return scaled;
}

// The chosen clock stays in place.
void Time::Reset() {
    s_started = false;
    s_time = s_unscaledTime = s_fixedTime = 0;
    s_deltaTime = s_unscaledDeltaTime = 0;
    s_fixedDeltaTime = 0.02f;
    s_maximumDeltaTime = 0.3333333f;
    s_timeScale = 1;
    s_frameCount = 0;
    s_inFixedStep = false;
}

}  // namespace Engine
