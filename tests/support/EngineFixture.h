#pragma once
// A headless engine for tests: a manual clock, an empty active scene, helpers to run frames and
// to capture log lines. Systems of other layers (physics, tweens, UI) are installed by the test
// executables that link them, through their own Install calls.
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/time/Clock.h"
#include "engine/core/time/Time.h"

namespace TestSupport {

// Lines may come from service worker threads too: each is added under a lock, and a test reads
// `lines` once those threads are idle.
class LogCapture {
public:
    LogCapture() {
        id_ = Engine::Debug::AddSink([this](Engine::LogType t, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines.push_back({t, line});
        });
    }
    ~LogCapture() { Engine::Debug::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (auto& l : lines)
            if (l.second.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(Engine::LogType type) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& l : lines) n += l.first == type ? 1 : 0;
        return n;
    }
    std::vector<std::pair<Engine::LogType, std::string>> lines;

private:
    mutable std::mutex mutex_;
    int id_;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Options options;
        options.clock = &clock;
        options.loadBuildList = loadProjectSettings;
        Engine::Runtime::Init(options);
        scene = Engine::SceneManager::CreateScene("Test");
    }
    void TearDown() override { Engine::Runtime::Shutdown(); }

    // Advances the clock by dt and runs one frame, `frames` times.
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            Engine::Runtime::Frame();
        }
    }
    // Runs frames of dt until `seconds` of clock time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        Step(frames, dt);
    }

    Engine::ManualClock clock;
    Engine::Scene* scene = nullptr;
    bool loadProjectSettings = false;
};

}  // namespace TestSupport
