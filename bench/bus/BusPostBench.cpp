// A post to 8 subscribed handlers against 8 direct calls of the same (not inlined) member
// functions, on the static channel, on an instance bus and on an engine event. Ends with
// `bus_post_ratio: X`, the static post's median time over the direct calls'.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include "bench/support/HeadlineReporter.h"
#include "engine/core/events/Event.h"
#include "framework/core/events/EventBus.h"
#include "framework/core/events/StaticBus.h"

using namespace KilnFramework::Runtime;

namespace {

// Measures what each way of dispatching an event costs over plain member calls. The four
// benchmarks drive the same global handlers with the same kind of event, so they differ only in
// how the calls are reached. The main function then divides each dispatch time by that of the
// direct calls.
struct BenchEvent : IEvent {
    int value = 1;
};

struct Handler {
    long sum = 0;
    // Kept out of line so that the direct loop makes real calls; inlined, the baseline could
    // shrink to a few additions and inflate each ratio.
    __attribute__((noinline)) void StaticBus_BenchEvent(const BenchEvent& e) {
        sum += e.value;
        benchmark::DoNotOptimize(sum);
    }
};

constexpr int kHandlers = 8;
// Shared by the four benchmarks and never reset: the sums just keep growing, since only the time
// matters.
Handler g_handlers[kHandlers];

void BM_DirectCalls(benchmark::State& state) {
    BenchEvent e;
    for (auto _ : state) {
        for (Handler& h : g_handlers) h.StaticBus_BenchEvent(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectCalls)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StaticBusPost(benchmark::State& state) {
    for (Handler& h : g_handlers) StaticBus<BenchEvent>::Subscribe({&h, &Handler::StaticBus_BenchEvent});
    BenchEvent e;
    for (auto _ : state) {
        StaticBus<BenchEvent>::Post(e);
        benchmark::ClobberMemory();
    }
    // The static channel outlives this function, which the library runs repeatedly, so the
    // handlers are removed for each run to start with the same subscriptions.
    for (Handler& h : g_handlers) StaticBus<BenchEvent>::Unsubscribe({&h, &Handler::StaticBus_BenchEvent});
}
BENCHMARK(BM_StaticBusPost)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_InstanceBusPost(benchmark::State& state) {
    // Local, so its subscriptions end with the function and need no removal.
    EventBus bus;
    for (Handler& h : g_handlers) bus.Subscribe<BenchEvent>({&h, &Handler::StaticBus_BenchEvent});
    BenchEvent e;
    for (auto _ : state) {
        bus.Post(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InstanceBusPost)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_EventInvoke(benchmark::State& state) {
    Engine::Event<const BenchEvent&> event;
    for (Handler& h : g_handlers) event += {&h, &Handler::StaticBus_BenchEvent};
    BenchEvent e;
    for (auto _ : state) {
        event.Invoke(e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventInvoke)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter& reporter) {
        double direct = reporter.time("BM_DirectCalls");
        double post = reporter.time("BM_StaticBusPost");
        // Guards the divisions: without a positive baseline no ratio is printed. Direct calls at
        // 10 and a static post at 15 would give 1.50.
        if (direct > 0 && post > 0) {
            std::printf("instance_bus_post_ratio: %.2f\n", reporter.time("BM_InstanceBusPost") / direct);
            std::printf("event_invoke_ratio: %.2f\n", reporter.time("BM_EventInvoke") / direct);
            std::printf("bus_post_ratio: %.2f\n", post / direct);
        }
    });
}
