// The fault run of the Socket.IO client: a driver logs one event per frame at about 60 Hz
// through one SocketManager (default options, as the game uses them) while another thread
// stops and starts the local session server again and again (a graceful stop and a kill in
// turn). At the end it reads the server's record file and prints how many events were logged,
// received, lost and received twice, each also split by the server's state when the event was
// logged: up, stopping (signalled, not yet gone: events already written to the dying
// connection can be lost, there is no acknowledgement to tell) and down (gone, or not yet
// listening again).
//
//   build/release/bench/net/socketio_fault_run [--cycles 20] [--up-ms 3000] [--down-ms 1000]
//
// Exits non-zero when an event logged while the server was down is lost.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/SocketManager.h"
#include "tests/support/SessionServer.h"

using namespace Engine::Net;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int main(int argc, char** argv) {
    int cycles = 20, upMs = 3000, downMs = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--cycles")
            cycles = v;
        else if (a == "--up-ms")
            upMs = v;
        else if (a == "--down-ms")
            downMs = v;
    }
    Engine::Debug::SetEchoToStderr(false);
    int logLines = 0;
    Engine::Debug::AddSink([&](Engine::LogType, const std::string& line) {
        ++logLines;
        std::fprintf(stderr, "log: %s\n", line.c_str());
    });

    char dirTemplate[] = "/tmp/pawlo-fault-XXXXXX";
    std::filesystem::path dir = mkdtemp(dirTemplate);
    std::string recordFile = (dir / "records.jsonl").string();
    TestSupport::SessionServer server(
        {.port = TestSupport::SessionServer::FreePort(), .args = {"--record", recordFile, "--count-only"}});
    server.Start();

    enum State { Up, Stopping, Down };
    const char* stateNames[] = {"up", "stopping", "down"};
    std::atomic<int> state{Up};
    std::atomic<bool> finished{false};
    std::thread controller([&] {
        for (int c = 0; c < cycles; ++c) {
            std::this_thread::sleep_for(std::chrono::milliseconds(upMs));
            state = Stopping;
            if (c % 2 == 0)
                server.Stop();
            else
                server.Kill();
            state = Down;
            std::this_thread::sleep_for(std::chrono::milliseconds(downMs));
            server.Start();
            state = Up;
            std::fprintf(stderr, "cycle %d of %d done\n", c + 1, cycles);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(upMs));
        finished = true;
    });

    SocketManager manager(server.url());
    int connects = 0, disconnects = 0;
    manager.GetSocket().On(SocketEventType::Connect,
                           [&](Socket&, const Packet&, const JsonList&) { ++connects; });
    manager.GetSocket().On(SocketEventType::Disconnect,
                           [&](Socket&, const Packet&, const JsonList&) { ++disconnects; });

    long logged = 0;
    std::map<long, int> loggedIn;  // event -> the server's state when it was logged
    auto frame = 16667us;
    auto next = Clock::now();
    while (!finished) {
        Engine::MainThread::RunPending();
        int serverState = state;
        Json payload = Json::object();
        payload["seq"] = std::to_string(logged);
        payload["event"] = "fault_tick";
        manager.GetSocket().Emit("log", {std::move(payload)});
        loggedIn[logged] = serverState;
        ++logged;
        next += frame;
        std::this_thread::sleep_until(next);
    }
    controller.join();

    // Let the last events go out: connected, nothing pending, then a round trip through the server.
    auto until = Clock::now() + 30s;
    bool counted = false;
    manager.GetSocket().On("server_counts", [&](Socket&, const Packet&, const JsonList&) { counted = true; });
    while (Clock::now() < until && (!manager.GetSocket().IsConnected() || manager.PendingEmits() > 0)) {
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(5ms);
    }
    manager.GetSocket().Emit("server_counts");
    while (Clock::now() < until && !counted) {
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(5ms);
    }
    server.Stop();

    std::map<long, int> seen;
    std::ifstream in(recordFile);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("event", "") != "log") continue;
        seen[std::stol(j["payload"]["seq"].get<std::string>())]++;
    }
    long count[3] = {}, received[3] = {}, lost[3] = {}, twice[3] = {};
    for (long i = 0; i < logged; ++i) {
        int st = loggedIn[i];
        ++count[st];
        auto it = seen.find(i);
        if (it == seen.end()) {
            ++lost[st];
            std::fprintf(stderr, "lost: event %ld (server %s)\n", i, stateNames[st]);
            continue;
        }
        ++received[st];
        if (it->second > 1) ++twice[st];
    }
    auto sum = [](const long* v) { return v[0] + v[1] + v[2]; };
    std::printf("fault_restarts: %d\n", cycles);
    std::printf("fault_connects: %d\n", connects);
    std::printf("fault_disconnects: %d\n", disconnects);
    std::printf("fault_log_lines: %d\n", logLines);
    std::printf("fault_events_logged: %ld\n", logged);
    std::printf("fault_events_received: %ld\n", sum(received));
    std::printf("fault_events_lost: %ld\n", sum(lost));
    std::printf("fault_events_received_twice: %ld\n", sum(twice));
    for (int st = Up; st <= Down; ++st)
        std::printf("fault_%s: logged %ld, received %ld, lost %ld, received twice %ld\n", stateNames[st],
                    count[st], received[st], lost[st], twice[st]);
    std::filesystem::remove_all(dir);
    return lost[Down] == 0 ? 0 : 1;
}
