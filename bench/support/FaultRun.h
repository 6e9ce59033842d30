#pragma once
// The frame shared by the fault runs of the session connection: the command line (--cycles,
// --up-ms, --down-ms), a local session server recording to a fresh folder, a driver that logs
// one event per frame at about 60 Hz while another thread stops and starts the server again and
// again (a graceful stop and a kill in turn), and the tally of the server's record: how many
// events were logged, received, lost and received twice, each also split by the server's state
// when the event was logged: up, stopping (signalled, not yet gone: events already written to
// the dying connection can be lost, there is no acknowledgement to tell) and down (gone, or not
// yet listening again).
//
// Ownership: the run owns the server and the folder (removed when the run ends). The driver and
// the record reading run on the calling thread; the restarts on a thread of the run's own, which
// ends before Drive returns. Log lines may come from any thread.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "engine/core/logging/Log.h"
#include "tests/support/SessionServer.h"

namespace BenchSupport {

class FaultRun {
public:
    using Clock = std::chrono::steady_clock;

    // Reads the options, counts (and echoes on stderr) every log line, and starts the server in a
    // fresh folder /tmp/pawlo-<name>-XXXXXX.
    FaultRun(int argc, char** argv, const std::string& name) {
        for (int i = 1; i + 1 < argc; i += 2) {
            std::string a = argv[i];
            int v = std::atoi(argv[i + 1]);
            if (a == "--cycles")
                cycles_ = v;
            else if (a == "--up-ms")
                upMs_ = v;
            else if (a == "--down-ms")
                downMs_ = v;
        }
        Engine::Debug::SetEchoToStderr(false);
        sink_ = Engine::Debug::AddSink([this](Engine::LogType, const std::string& line) {
            ++logLines_;
            std::fprintf(stderr, "log: %s\n", line.c_str());
        });
        std::string dirTemplate = "/tmp/pawlo-" + name + "-XXXXXX";
        dir_ = mkdtemp(dirTemplate.data());
        recordFile_ = (dir_ / "records.jsonl").string();
        server_.emplace(TestSupport::SessionServer::Options{
            .port = TestSupport::SessionServer::FreePort(), .args = {"--record", recordFile_, "--count-only"}});
        server_->Start();
    }
    ~FaultRun() {
        Engine::Debug::RemoveSink(sink_);
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    FaultRun(const FaultRun&) = delete;
    FaultRun& operator=(const FaultRun&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string url() const { return server_->url(); }

    // Every frame `log(seq)` logs event `seq` (0, 1, ...) and `frame()` lets the client work,
    // until the restarts are over and one more up period has passed.
    void Drive(const std::function<void(long seq)>& log, const std::function<void()>& frame) {
        std::atomic<int> state{Up};
        std::atomic<bool> finished{false};
        std::thread controller([&] {
            for (int c = 0; c < cycles_; ++c) {
                std::this_thread::sleep_for(std::chrono::milliseconds(upMs_));
                state = Stopping;
                if (c % 2 == 0)
                    server_->Stop();
                else
                    server_->Kill();
                state = Down;
                std::this_thread::sleep_for(std::chrono::milliseconds(downMs_));
                server_->Start();
                state = Up;
                std::fprintf(stderr, "cycle %d of %d done\n", c + 1, cycles_);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(upMs_));
            finished = true;
        });
        auto next = Clock::now();
        while (!finished) {
            int serverState = state;
            long seq = static_cast<long>(loggedIn_.size());
            log(seq);
            loggedIn_.push_back(serverState);
            frame();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        controller.join();
    }

    // Calls `step` every 5 ms until `done` says so or `deadline` passes.
    static void RunUntil(Clock::time_point deadline, const std::function<bool()>& done,
                         const std::function<void()>& step) {
        while (Clock::now() < deadline && !done()) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Stops the server and reads its record; returns how many records it holds of each event.
    std::map<std::string, long> ReadRecords() {
        server_->Stop();
        std::map<std::string, long> events;
        std::ifstream in(recordFile_);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            std::string event = j.value("event", "");
            ++events[event];
            if (event == "log") seen_[std::stol(j["payload"]["seq"].get<std::string>())]++;
        }
        return events;
    }

    // Prints the headline lines, each name starting with `prefix`: the restarts, then `extra`,
    // then the log lines and the events' fate. Returns the exit status: 1 when an event logged
    // while the server was down is lost.
    int Report(const std::string& prefix, const std::vector<std::pair<std::string, long>>& extra) const {
        const char* stateNames[] = {"up", "stopping", "down"};
        long count[3] = {}, received[3] = {}, lost[3] = {}, twice[3] = {};
        for (size_t i = 0; i < loggedIn_.size(); ++i) {
            int st = loggedIn_[i];
            ++count[st];
            auto it = seen_.find(static_cast<long>(i));
            if (it == seen_.end()) {
                ++lost[st];
                std::fprintf(stderr, "lost: event %zu (server %s)\n", i, stateNames[st]);
                continue;
            }
            ++received[st];
            if (it->second > 1) ++twice[st];
        }
        auto sum = [](const long* v) { return v[0] + v[1] + v[2]; };
        const char* p = prefix.c_str();
        std::printf("%srestarts: %d\n", p, cycles_);
        for (auto& [name, value] : extra) std::printf("%s%s: %ld\n", p, name.c_str(), value);
        std::printf("%slog_lines: %d\n", p, logLines_.load());
        std::printf("%sevents_logged: %zu\n", p, loggedIn_.size());
        std::printf("%sevents_received: %ld\n", p, sum(received));
        std::printf("%sevents_lost: %ld\n", p, sum(lost));
        std::printf("%sevents_received_twice: %ld\n", p, sum(twice));
        for (int st = Up; st <= Down; ++st)
            std::printf("%s%s: logged %ld, received %ld, lost %ld, received twice %ld\n", p, stateNames[st],
                        count[st], received[st], lost[st], twice[st]);
        return lost[Down] == 0 ? 0 : 1;
    }

private:
    enum ServerState { Up, Stopping, Down };

    int cycles_ = 20, upMs_ = 3000, downMs_ = 1000;
    int sink_ = 0;
    std::atomic<int> logLines_{0};
    std::filesystem::path dir_;
    std::string recordFile_;
    std::optional<TestSupport::SessionServer> server_;
    std::vector<int> loggedIn_;   // event -> the server's state when it was logged
    std::map<long, int> seen_;    // event -> how often the server received it
};

}  // namespace BenchSupport
