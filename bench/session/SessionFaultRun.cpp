// The fault run through the session client: the engine runs at about 60 frames a second on the
// steady clock with a ServerLogger (as the game has it) that logs one analytics event every frame,
// while another thread stops and starts the local session server again and again (a graceful
// stop and a kill in turn). At the end it quits the way the game does (the last report goes out)
// and reads the server's record file: how many events were logged, received, lost and received
// twice, each split by the server's state when the event was logged (up, stopping: signalled but
// not yet gone, so events written to the dying connection can be lost; down), and how many
// sessions the reconnections opened.
//
//   build/release/bench/session/session_fault_run [--cycles 20] [--up-ms 3000] [--down-ms 1000]
//
// Exits non-zero when an event logged while the server was down is lost.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Storage.h"
#include "session/logger/ServerLogger.h"
#include "tests/support/SessionServer.h"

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

    char dirTemplate[] = "/tmp/pawlo-session-fault-XXXXXX";
    std::filesystem::path dir = mkdtemp(dirTemplate);
    Engine::Storage::SetDataDir(dir / "data");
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

    Engine::Runtime::Init({});
    Engine::SceneManager::CreateScene("Fault");
    ServerLogger* logger = Engine::SceneObject::Create("Singletons")->AddComponent<ServerLogger>();
    logger->serverAddress = server.url();

    long logged = 0;
    std::map<long, int> loggedIn;  // event -> the server's state when it was logged
    auto next = Clock::now();
    Engine::Runtime::Frame();  // the first frame sets the connection up; events before it are dropped
    while (!finished) {
        int serverState = state;
        logger->Log("fault_tick", {"seq", static_cast<int64_t>(logged)});
        loggedIn[logged] = serverState;
        ++logged;
        Engine::Runtime::Frame();
        next += 16667us;
        std::this_thread::sleep_until(next);
    }
    controller.join();

    // The last events go out: connected with a session, nothing pending; then the quit.
    auto until = Clock::now() + 30s;
    while (Clock::now() < until && (!logger->IsConnected() || logger->HeldEvents() > 0 ||
                                    logger->SocketManager()->PendingEmits() > 0)) {
        Engine::Runtime::Frame();
        std::this_thread::sleep_for(5ms);
    }
    Engine::Runtime::Shutdown();
    std::this_thread::sleep_for(200ms);
    server.Stop();

    std::map<long, int> seen;
    long sessions = 0, reports = 0;
    std::ifstream in(recordFile);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        std::string event = j.value("event", "");
        if (event == "init_session") ++sessions;
        if (event == "game_session") ++reports;
        if (event != "log") continue;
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
    std::printf("session_fault_restarts: %d\n", cycles);
    std::printf("session_fault_sessions_opened: %ld\n", sessions);
    std::printf("session_fault_reports: %ld\n", reports);
    std::printf("session_fault_log_lines: %d\n", logLines);
    std::printf("session_fault_events_logged: %ld\n", logged);
    std::printf("session_fault_events_received: %ld\n", sum(received));
    std::printf("session_fault_events_lost: %ld\n", sum(lost));
    std::printf("session_fault_events_received_twice: %ld\n", sum(twice));
    for (int st = Up; st <= Down; ++st)
        std::printf("session_fault_%s: logged %ld, received %ld, lost %ld, received twice %ld\n",
                    stateNames[st], count[st], received[st], lost[st], twice[st]);
    std::filesystem::remove_all(dir);
    return lost[Down] == 0 ? 0 : 1;
}
