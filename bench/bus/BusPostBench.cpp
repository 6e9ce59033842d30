// A post to 8 subscribed handlers against 8 direct calls of the same (not inlined) member
// functions, on the static channel, on an instance bus and on an engine event. The table shows
// each on its own; the headline ratios `bus_post_ratio`, `instance_bus_post_ratio` and
// `event_invoke_ratio` (post time over the direct calls' time) come from interleaved rounds.
// `indirect_call_floor_ratio` is the least any dispatch through a table can cost on the machine:
// the same eight calls made through a plain array of function and receiver pointers.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include "bench/support/HeadlineReporter.h"
#include "bench/support/Interleaved.h"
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

// The handler's body as a plain function of its receiver, for the table of function pointers.
[[gnu::noinline]] void Accumulate(void* receiver, const BenchEvent& e) {
    long& sum = static_cast<Handler*>(receiver)->sum;
    sum += e.value;
    benchmark::DoNotOptimize(sum);
}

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

// The four sides, set up once, for the interleaved rounds.
void PrintRatios() {
    EventBus bus;
    Engine::Event<const BenchEvent&> event;
    for (Handler& h : g_handlers) {
        StaticBus<BenchEvent>::Subscribe({&h, &Handler::StaticBus_BenchEvent});
        bus.Subscribe<BenchEvent>({&h, &Handler::StaticBus_BenchEvent});
        event += {&h, &Handler::StaticBus_BenchEvent};
    }
    BenchEvent e;
    auto direct = [&] {
        for (Handler& h : g_handlers) h.StaticBus_BenchEvent(e);
        benchmark::ClobberMemory();
    };
    auto post = [&] {
        StaticBus<BenchEvent>::Post(e);
        benchmark::ClobberMemory();
    };
    auto instancePost = [&] {
        bus.Post(e);
        benchmark::ClobberMemory();
    };
    auto invoke = [&] {
        event.Invoke(e);
        benchmark::ClobberMemory();
    };
    using Fn = void (*)(void*, const BenchEvent&);
    struct Bare {
        Fn fn;
        void* receiver;
    } bare[kHandlers];
    for (int i = 0; i < kHandlers; ++i) bare[i] = {&Accumulate, &g_handlers[i]};
    Bare* volatile opaque = bare;
    Bare* const table = opaque;  // read back, so the optimiser cannot see the targets
    auto floor = [&] {
        for (int i = 0; i < kHandlers; ++i) table[i].fn(table[i].receiver, e);
        benchmark::ClobberMemory();
    };
    constexpr int kRounds = 201, kCalls = 4000;
    BenchSupport::PrintRatio("instance_bus_post_ratio", BenchSupport::InterleavedRatio(instancePost, direct, kRounds, kCalls));
    BenchSupport::PrintRatio("event_invoke_ratio", BenchSupport::InterleavedRatio(invoke, direct, kRounds, kCalls));
    BenchSupport::PrintRatio("bus_post_ratio", BenchSupport::InterleavedRatio(post, direct, kRounds, kCalls));
    BenchSupport::PrintRatio("indirect_call_floor_ratio", BenchSupport::InterleavedRatio(floor, direct, kRounds, kCalls));
    for (Handler& h : g_handlers) StaticBus<BenchEvent>::Unsubscribe({&h, &Handler::StaticBus_BenchEvent});
}

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv, [](const BenchSupport::HeadlineReporter&) { PrintRatios(); });
}
