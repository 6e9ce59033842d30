/*
 * Passes each message to standard error and to the registered sinks. The four logging functions
 * differ only in the type they give Emit, which copies the sinks and echo settings under the mutex
 * and does the output after releasing it.
 */
#include "engine/core/logging/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine::Debug {

namespace {
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Sink>> list;
    int nextId = 1;
    bool echo = true;
    LogType echoMinimum = LogType::Log;
};
Sinks& State() {
    static Sinks s;
    return s;
}

void Emit(LogType type, std::string_view message) {
    Sinks& s = State();
    // The copy supplies the terminating zero that %s needs and the std::string that sinks take.
    std::string line(message);
    std::vector<Sink> copy;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the order of LogType: with a minimum of Warning, Log is held back while Error
        // and Exception are echoed.
        echo = s.echo && type >= s.echoMinimum;
        for (auto& [id, sink] : s.list) copy.push_back(sink);
    }
    if (echo) {
        const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    }
    // Called without the lock, so a sink may log or add and remove sinks without deadlock. A sink
    // removed after the copy can still receive this line.
    for (auto& sink : copy) sink(type, line);
}
}  // namespace

void Log(std::string_view m) { Emit(LogType::Log, m); }
void LogWarning(std::string_view m) { Emit(LogType::Warning, m); }
void LogError(std::string_view m) { Emit(LogType::Error, m); }
void LogException(std::string_view m) { Emit(LogType::Exception, m); }

int AddSink(Sink sink) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.list.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown id removes nothing.
    std::erase_if(s.list, [id](auto& e) { return e.first == id; });
}

void SetEchoToStderr(bool echo) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void SetEchoMinimum(LogType minimum) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    s.echoMinimum = minimum;
}

}  // namespace Engine::Debug
