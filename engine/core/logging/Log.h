#pragma once
// The engine's debug log. Lines go to standard error and to any registered sink (tests capture
// them). Main thread mostly; the sink list is guarded so background continuations may log too.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(std::string_view what);

using Sink = std::function<void(LogType, const std::string&)>;
// Adds a sink and answers its id; RemoveSink takes the id back.
int AddSink(Sink sink);
void RemoveSink(int id);
// When false, lines reach only the sinks (tests keep their output short).
void SetEchoToStderr(bool echo);
// Lines of a lower type than `minimum` reach only the sinks (the headless check prints its own
// report but keeps warnings and errors visible). LogType::Log echoes everything.
void SetEchoMinimum(LogType minimum);
}  // namespace Debug

}  // namespace Engine
