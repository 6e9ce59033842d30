// Reading the SDK settings resource, small and very large: the shipped shape of file (a few
// dozen keys) and one of a 25 MB value followed by 100,000 lines, which must still read in one
// pass. Ends with `settings_resource_large_ms: X`, the large file's median load time.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include "bench/support/HeadlineReporter.h"
#include "sdk/config/OrvaneConfig.h"

using Orvane::OrvaneConfig;

namespace {

std::string SmallFile() {
    std::string text = "orvaneAppId=12\nadjustAppToken=abcdef\n";
    for (int i = 0; i < 40; ++i) text += "unknownKey" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text;
}

std::string LargeFile() {
    std::string text = "maxSdkKey=" + std::string(25'000'000, 'v') + "\r\n";
    for (int i = 0; i < 100'000; ++i)
        text += "unknownKey" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text + "orvaneAppId=12\n";
}

void Load(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        OrvaneConfig::CONFIG = OrvaneConfig();
        OrvaneConfig::LoadFromText(text);
        benchmark::DoNotOptimize(OrvaneConfig::CONFIG.orvaneAppId);
    }
    if (OrvaneConfig::CONFIG.orvaneAppId != 12) state.SkipWithError("the last line was not applied");
}

void BM_SettingsResourceSmall(benchmark::State& state) {
    Load(state, SmallFile());
}
BENCHMARK(BM_SettingsResourceSmall)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SettingsResourceLarge(benchmark::State& state) {
    Load(state, LargeFile());
}
BENCHMARK(BM_SettingsResourceLarge)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter& reporter) {
        double large = reporter.time("BM_SettingsResourceLarge");
        if (large > 0) std::printf("settings_resource_large_ms: %.1f\n", large);
    });
}
