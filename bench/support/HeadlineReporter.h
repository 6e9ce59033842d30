#pragma once
// The usual console table, keeping each benchmark's time per iteration for the headline
// `name: value` lines a program prints at the end: the median when the benchmark runs
// repetitions (the machine may be busy with other work), otherwise its single run.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace BenchSupport {

class HeadlineReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so the headline lines stay plain text in a log or a pipe.
    HeadlineReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // A benchmark's median is reported after its repetitions, so it has the last word.
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || r.run_type == Run::RT_Iteration)
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time per iteration of the named benchmark function, in its display unit; 0 if it did
    // not run.
    double time(const std::string& function) const {
        auto it = times_.find(function);
        return it == times_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> times_;
};

// A benchmark program's main: runs the benchmarks the command line selects through the headline
// reporter, then `headlines` prints the program's `name: value` lines from it.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const HeadlineReporter&)>& headlines) {
    benchmark::Initialize(&argc, argv);
    HeadlineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    headlines(reporter);
    return 0;
}

}  // namespace BenchSupport
