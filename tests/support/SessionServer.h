#pragma once
// Starts a program of tools/session-server (the Socket.IO session server, or its hostile peer)
// as a child process on a loopback port, for tests and benchmarks, and talks to its control
// endpoints over plain HTTP. Installs the server's npm packages first when they are missing
// (`npm ci`, under a file lock so parallel tests install once).
//
// Ownership: the object owns the child; Stop (or the destructor) ends it with SIGTERM, then
// SIGKILL after a second. The child also dies with the test process (PR_SET_PDEATHSIG). That
// signal follows the thread that forked, not the process, so every child is forked by one
// launcher thread that lives until the process ends: a server started from a short-lived thread
// outlives it. Start after Stop reuses the same port, so clients can reconnect to "the same server".
// Any thread, one at a time per object; Start blocks until the server has printed its port (at
// most 15 s).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include "tests/support/SessionServerDir.h"

namespace TestSupport {

class SessionServer {
public:
    struct Options {
        std::string script = "server.js";  // or "hostile.js"
        int port = 0;                      // 0: a free port, kept across restarts
        std::vector<std::string> args;     // further options of the script
    };

    SessionServer() : SessionServer(Options{}) {}
    explicit SessionServer(Options options) : options_(std::move(options)), port_(options_.port) {}
    ~SessionServer() { Stop(); }
    SessionServer(const SessionServer&) = delete;
    SessionServer& operator=(const SessionServer&) = delete;

    // The folder of the server program in the source tree the build was configured from. When
    // it is not there the program ends at once (exit status 2) with one line saying so, rather
    // than failing every test that needs the server.
    static std::filesystem::path Dir() {
        static const std::filesystem::path dir = [] {
            std::filesystem::path d = SessionServerDir();
            std::error_code error;
            if (!std::filesystem::is_regular_file(d / "package.json", error)) {
                std::fprintf(stderr,
                             "the session server is missing: no %s (the source tree this build was "
                             "configured from)\n",
                             (d / "package.json").c_str());
                std::fflush(stderr);
                std::_Exit(2);
            }
            return d;
        }();
        return dir;
    }

    static void EnsureInstalled() {
        auto dir = Dir();
        if (std::filesystem::exists(dir / "node_modules/socket.io/package.json")) return;
        std::string cmd =
            "cd '" + dir.string() + "' && flock .npm-ci.lock sh -c " +
            "'[ -f node_modules/socket.io/package.json ] || npm ci --no-audit --no-fund --loglevel=error'"
            " >&2";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("npm ci failed in " + dir.string());
    }

    void Start() {
        if (pid_ > 0) return;
        EnsureInstalled();
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        std::string script = (Dir() / options_.script).string();
        std::vector<std::string> argv = {"node", script, "--port", std::to_string(port_)};
        argv.insert(argv.end(), options_.args.begin(), options_.args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        pid_t parent = getpid();
        OnLauncherThread([&] {
            pid_ = fork();
            if (pid_ == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(1);
                dup2(out[1], STDOUT_FILENO);
                execvp("node", cargv.data());
                _exit(127);
            }
        });
        close(out[1]);
        out_ = out[0];
        if (pid_ < 0) throw std::runtime_error("fork failed");
        std::string line = ReadLine(std::chrono::seconds(15));
        auto at = line.find("listening on port ");
        if (at == std::string::npos) {
            Stop();
            throw std::runtime_error("session server did not start: " + line);
        }
        port_ = std::stoi(line.substr(at + 18));
    }

    void Stop() { End(SIGTERM); }
    // Ends the server at once, as a crash would.
    void Kill() { End(SIGKILL); }
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/socket.io/"; }

    // Control endpoints: the reply body parsed as JSON (null if it is not JSON).
    nlohmann::json Get(const std::string& path) const { return Request("GET", path, ""); }
    nlohmann::json Post(const std::string& path, const std::string& body = "") const {
        return Request("POST", path, body);
    }
    nlohmann::json Records() const { return Get("/control/records"); }
    // The records of one event, in the order received.
    std::vector<nlohmann::json> Records(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (auto& r : Records())
            if (r.value("event", "") == event) out.push_back(r);
        return out;
    }

    // A free loopback port (bound, read, released).
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }

private:
    // Runs `job` on the thread that forks every child, and waits for it to finish. The thread is
    // never joined and its state never freed, so it lasts exactly as long as the process.
    static void OnLauncherThread(const std::function<void()>& job) {
        struct Launcher {
            std::mutex mutex;
            std::condition_variable wake;
            const std::function<void()>* job = nullptr;
        };
        static Launcher* launcher = [] {
            auto* l = new Launcher;
            std::thread([l] {
                std::unique_lock lock(l->mutex);
                for (;;) {
                    l->wake.wait(lock, [l] { return l->job != nullptr; });
                    (*l->job)();
                    l->job = nullptr;
                    l->wake.notify_all();
                }
            }).detach();
            return l;
        }();
        std::unique_lock lock(launcher->mutex);
        launcher->wake.wait(lock, [] { return launcher->job == nullptr; });  // another caller's job
        launcher->job = &job;
        launcher->wake.notify_all();
        launcher->wake.wait(lock, [&] { return launcher->job != &job; });
    }

    void End(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        if (out_ >= 0) close(out_);
        out_ = -1;
    }

    std::string ReadLine(std::chrono::milliseconds timeout) {
        std::string line;
        auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            if (read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }

    nlohmann::json Request(const std::string& method, const std::string& path,
                           const std::string& body) const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd);
            throw std::runtime_error("cannot reach the session server's control endpoint");
        }
        std::string req = method + " " + path +
                          " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        for (std::size_t sent = 0; sent < req.size();) {
            ssize_t n = write(fd, req.data() + sent, req.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        std::string reply;
        char buf[65536];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
        close(fd);
        auto split = reply.find("\r\n\r\n");
        return nlohmann::json::parse(split == std::string::npos ? "" : reply.substr(split + 4), nullptr,
                                     false);
    }

    Options options_;
    int port_ = 0;
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace TestSupport
