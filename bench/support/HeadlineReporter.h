#pragma once
// The usual console table, keeping each benchmark's time per iteration for the headline
// `name: value` lines a program prints at the end: the median when the benchmark runs
// repetitions (the machine may be busy with other work), otherwise its single run.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace BenchSupport {

class HeadlineReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so the headline lines stay plain text in a log or a pipe.
    HeadlineReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times_[name] = r.GetAdjustedRealTime();
                medians_.insert(name);
            } else if (r.run_type == Run::RT_Iteration && !medians_.count(name)) {
                times_[name] = r.GetAdjustedRealTime();
            }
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
    std::set<std::string> medians_;
};

}  // namespace BenchSupport
