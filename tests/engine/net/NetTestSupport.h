#pragma once
// Shared pieces of the client tests: pumping the main-thread queue until a condition holds, and
// a recorder of a socket's built-in events.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/threads/MainThread.h"
#include "engine/net/SocketManager.h"

namespace NetTest {

// Runs the main-thread queue (as the runtime does each frame) until `done` or the time is up.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        Engine::MainThread::RunPending();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Engine::MainThread::RunPending();
    return done();
}

inline void PumpFor(std::chrono::milliseconds span) {
    PumpUntil([] { return false; }, span);
}

// Fast reconnection for tests; the defaults are for players.
inline Engine::Net::SocketOptions QuickOptions() {
    Engine::Net::SocketOptions o;
    o.reconnectionDelay = std::chrono::milliseconds(50);
    o.reconnectionDelayMax = std::chrono::milliseconds(200);
    return o;
}

// Every built-in event of a socket, as "connect", "disconnect:<reason>", "error:<message>",
// "reconnect:<attempts>", with the thread each ran on.
struct EventLog {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

    void Attach(Engine::Net::Socket& socket) {
        using namespace Engine::Net;
        auto add = [this](std::string e) {
            events.push_back(std::move(e));
            threads.push_back(std::this_thread::get_id());
        };
        socket.On(SocketEventType::Connect,
                  [add](Socket&, const Packet&, const JsonList&) { add("connect"); });
        socket.On(SocketEventType::Disconnect, [add](Socket&, const Packet&, const JsonList& a) {
            add("disconnect:" + a.at(0).get<std::string>());
        });
        socket.On(SocketEventType::Error, [add](Socket&, const Packet&, const JsonList& a) {
            add("error:" + a.at(0).get<std::string>());
        });
        socket.On("reconnect", [add](Socket&, const Packet&, const JsonList& a) {
            add("reconnect:" + std::to_string(a.at(0).get<int>()));
        });
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace NetTest
