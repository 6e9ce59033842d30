#pragma once
// A headless engine for the session client's tests: a fresh data folder (so RemotePref starts
// as on a fresh install), quiet log capture, and frames stepped until a condition holds while the
// client's I/O thread works in real time.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include "session/prefs/RemotePref.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"

namespace TestSupport {

class SessionFixture : public EngineFixture {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        dataDir.emplace();
        RemotePref::Unload();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        RemotePref::Unload();
        dataDir.reset();
        Engine::Debug::SetEchoToStderr(true);
    }
    // Runs frames (events from the client arrive at a frame's start) until `done`, at most
    // `limit` of real time.
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void StepFor(std::chrono::milliseconds span) {
        StepUntil([] { return false; }, span);
    }

    std::optional<TempDataDir> dataDir;
    LogCapture log;
};

}  // namespace TestSupport
