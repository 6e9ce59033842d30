#pragma once
// What several fuzz targets set up alike: a log that traps on raw control characters (outside
// text must reach the log escaped), and a headless engine on a manual clock with one scene, for
// targets that load content into it. Each is made once per process, on first use.
#include <string>
#include <string_view>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Clock.h"

namespace FuzzSupport {

inline bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

inline void CheckLine(Engine::LogType, const std::string& line) {
    if (HasControlCharacter(line)) __builtin_trap();
}

// Silences the log's echo and checks every line written to it.
inline void CheckEveryLogLine() {
    static const bool installed = [] {
        Engine::Debug::SetEchoToStderr(false);
        Engine::Debug::AddSink(CheckLine);
        return true;
    }();
    (void)installed;
}

// The engine with the project's layers (so layer names resolve) and a scene named "Fuzz".
inline Engine::ManualClock& EngineWithAScene() {
    static Engine::ManualClock clock;
    static const bool ready = [] {
        Engine::Debug::SetEchoToStderr(false);
        Engine::Runtime::Options options;
        options.clock = &clock;
        Engine::Runtime::Init(options);
        Engine::SceneManager::CreateScene("Fuzz");
        return true;
    }();
    (void)ready;
    return clock;
}

}  // namespace FuzzSupport
