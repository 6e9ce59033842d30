// The fault run of the Socket.IO client (bench/support/FaultRun.h): the driver emits one "log"
// event per frame through one SocketManager (default options, as the game uses them) while the
// local session server is stopped and started again and again. Besides the events' fate it
// prints how often the socket connected and disconnected.
//
//   build/release/bench/net/socketio_fault_run [--cycles 20] [--up-ms 3000] [--down-ms 1000]
//
// Exits non-zero when an event logged while the server was down is lost.
#include <chrono>
#include <string>
#include "bench/support/FaultRun.h"
#include "engine/core/threads/MainThread.h"
#include "engine/net/SocketManager.h"

using namespace Engine::Net;
using namespace std::chrono_literals;
using BenchSupport::FaultRun;

int main(int argc, char** argv) {
    FaultRun run(argc, argv, "fault");
    SocketManager manager(run.url());
    long connects = 0, disconnects = 0;
    manager.GetSocket().On(SocketEventType::Connect,
                           [&](Socket&, const Packet&, const JsonList&) { ++connects; });
    manager.GetSocket().On(SocketEventType::Disconnect,
                           [&](Socket&, const Packet&, const JsonList&) { ++disconnects; });

    run.Drive(
        [&](long seq) {
            Json payload = Json::object();
            payload["seq"] = std::to_string(seq);
            payload["event"] = "fault_tick";
            manager.GetSocket().Emit("log", {std::move(payload)});
        },
        [] { Engine::MainThread::RunPending(); });

    // Let the last events go out: connected, nothing pending, then a round trip through the server.
    auto until = FaultRun::Clock::now() + 30s;
    bool counted = false;
    manager.GetSocket().On("server_counts", [&](Socket&, const Packet&, const JsonList&) { counted = true; });
    FaultRun::RunUntil(
        until, [&] { return manager.GetSocket().IsConnected() && manager.PendingEmits() == 0; },
        [] { Engine::MainThread::RunPending(); });
    manager.GetSocket().Emit("server_counts");
    FaultRun::RunUntil(until, [&] { return counted; }, [] { Engine::MainThread::RunPending(); });

    run.ReadRecords();
    return run.Report("fault_", {{"connects", connects}, {"disconnects", disconnects}});
}
