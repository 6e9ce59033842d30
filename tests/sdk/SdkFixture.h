#pragma once
// A headless engine with the SDK back in its start state, the service traces in a temporary
// folder, and the fan-out object as a template would build it (back ends, then the fan-out).
#include <map>
#include <string>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/threads/MainThread.h"
#include "engine/services/BackgroundTasks.h"
#include "sdk/analytics/AdjustLogger.h"
#include "sdk/analytics/FirebaseLogger.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/OrvaneLogger.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "sdk/config/RemoteConfig.h"
#include "tests/engine/services/ServiceTestFolder.h"
#include "tests/support/EngineFixture.h"

namespace TestSupport {

class SdkFixture : public EngineFixture {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        ResetSdk();
    }
    void TearDown() override {
        // Nothing a worker posted may run in the next test's frames.
        Engine::Services::BackgroundTasks::WaitIdle();
        Engine::MainThread::RunPending();
        EngineFixture::TearDown();
        ResetSdk();
    }
    static void ResetSdk() {
        Orvane::FirebaseManager::Reset();
        Orvane::OrvaneSdk::isInitialized = false;
        Orvane::RemoteConfig::CONFIG = {};
    }
    // Waits for the workers' completions and runs the main-thread work they posted, until both
    // are exhausted (a chain has a handful of steps).
    void SettleServices() {
        for (int i = 0; i < 8; ++i) {
            Engine::Services::BackgroundTasks::WaitIdle();
            Step();
        }
    }
    // Starts the analytics services and waits for the start (dependency check, fetch) to end.
    void StartFirebase() {
        Orvane::FirebaseManager::Init();
        SettleServices();
    }
    Orvane::OrvaneLogger* CreateLoggers(const std::map<std::string, std::string>& eventToTokens) {
        auto* object = Engine::SceneObject::Create("Singletons");
        object->AddComponent<Orvane::FirebaseLogger>();
        auto* adjust = object->AddComponent<Orvane::AdjustLogger>();
        for (auto& [event, token] : eventToTokens) adjust->eventToTokens.Add(event, token);
        return object->AddComponent<Orvane::OrvaneLogger>();
    }

    ServiceTestFolder folder;
    LogCapture log;
};

}  // namespace TestSupport
