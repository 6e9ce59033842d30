// Socket.IO throughput against the official JavaScript client (npm socket.io-client): each
// client sends 100,000 small "log" events over a WebSocket to the same local session server,
// counted as received there, side by side in one run. The server takes about as many events a
// second as either client sends, so the figure that compares the clients is the client's CPU
// time per event (user + system, all its threads), not the wall clock; both are reported.
//
// Headline: socketio_throughput_ratio = our events per CPU-second / the JavaScript client's, the
// median of seven rounds in which the two take turns, with its quartiles.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include "bench/support/HeadlineReporter.h"
#include "bench/support/Interleaved.h"
#include "engine/core/logging/Log.h"
#include "engine/core/threads/MainThread.h"
#include "engine/net/SocketManager.h"
#include "tests/support/SessionServer.h"

namespace {

using namespace Engine::Net;
using Clock = std::chrono::steady_clock;

constexpr int kEvents = 100000;
TestSupport::SessionServer* g_server = nullptr;

struct Figures {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};
std::vector<double> g_oursWall, g_jsWall;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto sec = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return sec(u.ru_utime) + sec(u.ru_stime);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Pumps the main-thread queue as a frame loop would, until `done`.
template <class Done>
void Pump(Done done) {
    auto until = Clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (Clock::now() > until) throw std::runtime_error("the server did not count every event");
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Figures RunOurs() {
    SocketManager manager(g_server->url());
    Socket& socket = manager.GetSocket();
    long received = -1;
    socket.On("server_counts",
              [&](Socket&, const Packet&, const JsonList& args) { received = args.at(0).value("log", 0L); });
    Pump([&] { return socket.IsConnected(); });
    g_server->Post("/control/reset");

    double cpu = ProcessCpuSeconds();
    auto start = Clock::now();
    for (int i = 0; i < kEvents; ++i) {
        Json payload = Json::object();
        payload["level"] = std::to_string(i % 100);
        payload["state"] = "WIN";
        payload["event"] = "log_play";
        // As the session connection emits: the payload moved into the list (a braced list would
        // copy it, a cost of the caller's and not of the client).
        JsonList args;
        args.push_back(std::move(payload));
        socket.Emit("log", std::move(args));
    }
    socket.Emit("server_counts");
    Pump([&] { return received >= 0; });
    Figures f{ProcessCpuSeconds() - cpu, std::chrono::duration<double>(Clock::now() - start).count()};
    if (received != kEvents) throw std::runtime_error("the server counted " + std::to_string(received));
    return f;
}

Figures RunJavaScript() {
    g_server->Post("/control/reset");
    std::string cmd = "node '" + (TestSupport::SessionServer::Dir() / "bench-client.js").string() + "' '" +
                      g_server->url() + "' " + std::to_string(kEvents);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run node");
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) throw std::runtime_error("the JavaScript client failed: " + out);
    auto j = nlohmann::json::parse(out);
    if (j["received"] != kEvents) throw std::runtime_error("the server counted " + j["received"].dump());
    return {j["cpuMicros"].get<double>() * 1e-6, j["wallMs"].get<double>() * 1e-3};
}

template <Figures (*Run)()>
void Measure(benchmark::State& state, std::vector<double>& walls) {
    for (auto _ : state) {
        Figures f = Run();
        state.SetIterationTime(f.cpuSeconds);
        state.counters["cpu_us_per_event"] = f.cpuSeconds * 1e6 / kEvents;
        state.counters["wall_events_per_s"] = kEvents / f.wallSeconds;
        walls.push_back(f.wallSeconds);
    }
}

void BM_OurClient(benchmark::State& state) {
    Measure<RunOurs>(state, g_oursWall);
}
void BM_JavaScriptClient(benchmark::State& state) {
    Measure<RunJavaScript>(state, g_jsWall);
}

// One run each for the detailed counters (and to warm up); the headline comes from the rounds.
BENCHMARK(BM_OurClient)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JavaScriptClient)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The clients take turns, their order swapping from round to round, so a burst of load elsewhere
// weighs on both sides of a round's ratio; the headline is the median round's.
constexpr int kRounds = 7;

}  // namespace

int main(int argc, char** argv) {
    Engine::Debug::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    TestSupport::SessionServer server({.args = {"--count-only"}});
    server.Start();
    g_server = &server;
    BenchSupport::HeadlineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<double> ours, js, ratios;
    for (int r = 0; r < kRounds; ++r) {
        Figures o, j;
        if (r % 2 == 0) {
            o = RunOurs();
            j = RunJavaScript();
        } else {
            j = RunJavaScript();
            o = RunOurs();
        }
        ours.push_back(o.cpuSeconds * 1e6 / kEvents);
        js.push_back(j.cpuSeconds * 1e6 / kEvents);
        g_oursWall.push_back(o.wallSeconds);
        g_jsWall.push_back(j.wallSeconds);
        ratios.push_back(j.cpuSeconds / o.cpuSeconds);
    }
    using BenchSupport::Quantile;
    std::printf("socketio_ours_cpu_us_per_event: %.2f\n", Quantile(ours, 0.5));
    std::printf("socketio_js_cpu_us_per_event: %.2f\n", Quantile(js, 0.5));
    std::printf("socketio_ours_wall_events_per_s: %.0f\n", kEvents / Median(g_oursWall));
    std::printf("socketio_js_wall_events_per_s: %.0f\n", kEvents / Median(g_jsWall));
    std::printf("socketio_throughput_ratio: %.2f [quartiles %.2f-%.2f over %d interleaved rounds]\n",
                Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75), kRounds);
    return 0;
}
