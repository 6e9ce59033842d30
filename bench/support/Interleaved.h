#pragma once
// A ratio of two timings taken in alternating rounds, for headline figures on a shared machine:
// each round times the measured side and its reference back to back (their order swapping from
// round to round), so a burst of load elsewhere weighs on both sides of that round's ratio. The
// figure is the median round's ratio; the quartiles of the rounds give its spread.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace BenchSupport {

struct RatioFigure {
    double median = 0;
    double lowQuartile = 0;
    double highQuartile = 0;
    double measuredSeconds = 0;   // per call, median round
    double referenceSeconds = 0;  // per call, median round
    int rounds = 0;
};

// Seconds per call of f, over `calls` calls. Not inlined: each side's timing loop is then one
// piece of code, the same whichever side it is paired with.
template <class F>
[[gnu::noinline]] double SecondsPerCall(F& f, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

inline double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

// measured / reference over `rounds` rounds of `calls` calls each, after one warm-up round.
template <class Measured, class Reference>
RatioFigure InterleavedRatio(Measured&& measured, Reference&& reference, int rounds, int calls) {
    SecondsPerCall(measured, calls);
    SecondsPerCall(reference, calls);
    std::vector<double> ratios, measuredTimes, referenceTimes;
    for (int r = 0; r < rounds; ++r) {
        double m, ref;
        if (r % 2 == 0) {
            m = SecondsPerCall(measured, calls);
            ref = SecondsPerCall(reference, calls);
        } else {
            ref = SecondsPerCall(reference, calls);
            m = SecondsPerCall(measured, calls);
        }
        measuredTimes.push_back(m);
        referenceTimes.push_back(ref);
        ratios.push_back(m / ref);
    }
    RatioFigure f;
    f.median = Quantile(ratios, 0.5);
    f.lowQuartile = Quantile(ratios, 0.25);
    f.highQuartile = Quantile(ratios, 0.75);
    f.measuredSeconds = Quantile(measuredTimes, 0.5);
    f.referenceSeconds = Quantile(referenceTimes, 0.5);
    f.rounds = rounds;
    return f;
}

// The headline line `name: value`, followed by the spread and the two sides' median times.
inline void PrintRatio(const char* name, const RatioFigure& f) {
    std::printf("%s: %.3f [quartiles %.3f-%.3f over %d interleaved rounds; %.4g against %.4g us per call]\n", name,
                f.median, f.lowQuartile, f.highQuartile, f.rounds, f.measuredSeconds * 1e6, f.referenceSeconds * 1e6);
}

}  // namespace BenchSupport
