// The fault run through the session client (bench/support/FaultRun.h): the engine runs at about
// 60 frames a second on the steady clock with a ServerLogger (as the game has it) that logs one
// analytics event every frame while the local session server is stopped and started again and
// again. At the end it quits the way the game does (the last report goes out); besides the
// events' fate it prints how many sessions the reconnections opened and how many reports came.
//
//   build/release/bench/session/session_fault_run [--cycles 20] [--up-ms 3000] [--down-ms 1000]
//
// Exits non-zero when an event logged while the server was down is lost.
#include <chrono>
#include <thread>
#include "bench/support/FaultRun.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/storage/Storage.h"
#include "session/logger/ServerLogger.h"

using namespace std::chrono_literals;
using BenchSupport::FaultRun;

int main(int argc, char** argv) {
    FaultRun run(argc, argv, "session-fault");
    Engine::Storage::SetDataDir(run.dir() / "data");
    Engine::Runtime::Init({});
    Engine::SceneManager::CreateScene("Fault");
    ServerLogger* logger = Engine::SceneObject::Create("Singletons")->AddComponent<ServerLogger>();
    logger->serverAddress = run.url();

    Engine::Runtime::Frame();  // the first frame sets the connection up; events before it are dropped
    run.Drive([&](long seq) { logger->Log("fault_tick", {"seq", static_cast<int64_t>(seq)}); },
              [] { Engine::Runtime::Frame(); });

    // The last events go out: connected with a session, nothing pending; then the quit.
    FaultRun::RunUntil(
        FaultRun::Clock::now() + 30s,
        [&] {
            return logger->IsConnected() && logger->HeldEvents() == 0 &&
                   logger->SocketManager()->PendingEmits() == 0;
        },
        [] { Engine::Runtime::Frame(); });
    Engine::Runtime::Shutdown();
    std::this_thread::sleep_for(200ms);

    auto records = run.ReadRecords();
    return run.Report("session_fault_",
                      {{"sessions_opened", records["init_session"]}, {"reports", records["game_session"]}});
}
