// The hostile-server fault run of the Socket.IO client: one client (default options, as the game
// uses them) meets tools/session-server/hostile.js in each of its behaviours in turn, while a
// 60 Hz frame loop hands the client's events to their listeners as the game's frame does. For
// each behaviour it prints the frame rate kept, the longest and the 99th-percentile time the
// client took of a frame, the process's peak resident memory, the events delivered, the log
// lines, and how long quitting took (the component's close, then the manager's destruction).
//
//   build/release/bench/net/socketio_hostile_run [--seconds 5] [--mode NAME]...
//
// Exits non-zero when a behaviour brings the frame rate under 55, the resident memory past
// 256 MB, or quitting past one second. Built with the sanitizers (configure with
// -DPAWLO_SANITIZE=ON -DPAWLO_BUILD_BENCH=ON) it also shows that no behaviour aborts; run it
// there with ASAN_OPTIONS=quarantine_size_mb=8, or the sanitizer's store of freed memory alone
// passes the memory bound.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/threads/MainThread.h"
#include "engine/net/SocketManager.h"
#include "tests/support/SessionServer.h"

using namespace Engine::Net;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The server's modes worth a run: floods, one-off monsters, broken WebSocket frames, broken
// handshakes and silences ("flood-init" is the flood of init_session replies).
const std::vector<std::string> kModes = {
    "flood",           "flood-init",  "many-keys",         "oversize",    "deep",
    "secret",          "bad-json",    "ws-masked",         "ws-rsv",      "ws-opcode3",
    "ws-continuation", "ws-bad-utf8", "ws-bad-close-code", "ws-big-ping", "ws-fragmented-ping",
    "long-sid",        "long-ping",   "bad-open",          "no-connect",  "silent",
    "early-event",
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

struct Figures {
    double fps = 0, worstMs = 0, p99Ms = 0, peakMb = 0, quitMs = 0;
    long events = 0, frames = 0;
    int logLines = 0;
};

Figures RunMode(const TestSupport::SessionServer& peer, const std::string& mode, std::chrono::seconds span) {
    Figures f;
    int sink = Engine::Debug::AddSink([&](Engine::LogType, const std::string& line) {
        ++f.logLines;
        if (f.logLines <= 5) std::fprintf(stderr, "  log: %.200s\n", line.c_str());
    });
    SocketOptions options;
    options.query = {{"mode", mode == "flood-init" ? "flood" : mode}};
    if (mode == "flood-init") options.query.emplace_back("event", "init_session");
    // The usual server timing, except for the modes about the timing itself.
    if (mode != "silent" && mode != "long-ping")
        options.query.insert(options.query.end(), {{"pingInterval", "25000"}, {"pingTimeout", "20000"}});
    auto manager = std::make_unique<SocketManager>(peer.url(), options);
    for (const char* name : {"update_rank", "init_session", "hello", "after", "early", "ev"})
        manager->GetSocket().On(name, [&](Socket&, const Packet&, const JsonList&) { ++f.events; });

    std::vector<double> workMs;
    auto start = Clock::now(), next = start;
    while (Clock::now() - start < span) {
        auto t0 = Clock::now();
        Engine::MainThread::RunPending();
        workMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        f.peakMb = std::max(f.peakMb, ResidentMegabytes());
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    f.frames = static_cast<long>(workMs.size());
    f.fps = static_cast<double>(f.frames) / std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(workMs.begin(), workMs.end());
    f.worstMs = workMs.back();
    f.p99Ms = workMs[workMs.size() * 99 / 100];

    auto quit = Clock::now();
    manager->Close();
    manager.reset();
    f.quitMs = std::chrono::duration<double, std::milli>(Clock::now() - quit).count();
    Engine::MainThread::RunPending();
    Engine::Debug::RemoveSink(sink);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 5;
    std::vector<std::string> modes;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--seconds")
            seconds = std::atoi(argv[i + 1]);
        else if (a == "--mode")
            modes.emplace_back(argv[i + 1]);
    }
    if (modes.empty()) modes = kModes;
    Engine::Debug::SetEchoToStderr(false);
    TestSupport::SessionServer peer({.script = "hostile.js"});
    peer.Start();

    int failures = 0;
    for (const std::string& mode : modes) {
        std::fprintf(stderr, "%s\n", mode.c_str());
        Figures f = RunMode(peer, mode, std::chrono::seconds(seconds));
        std::string p = "hostile_" + mode + "_";
        for (char& c : p)
            if (c == '-') c = '_';
        std::printf("%sfps: %.1f\n", p.c_str(), f.fps);
        std::printf("%sworst_frame_ms: %.2f\n", p.c_str(), f.worstMs);
        std::printf("%sp99_frame_ms: %.2f\n", p.c_str(), f.p99Ms);
        std::printf("%speak_rss_mb: %.1f\n", p.c_str(), f.peakMb);
        std::printf("%squit_ms: %.1f\n", p.c_str(), f.quitMs);
        std::printf("%sevents: %ld\n", p.c_str(), f.events);
        std::printf("%slog_lines: %d\n", p.c_str(), f.logLines);
        std::fflush(stdout);
        if (f.fps < 55 || f.peakMb > 256 || f.quitMs > 1000) {
            std::fprintf(stderr, "%s: out of bounds\n", mode.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
