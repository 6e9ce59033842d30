#pragma once
// The SDK in its start state on a throw-away content folder holding the shipped SDK settings and
// scene transition, so tests can add scenes of their own. The install time is read from a clock
// the test sets.
#include <cstdint>
#include <memory>
#include "engine/services/AdNetwork.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/config/AppUtils.h"
#include "startup/SplashScene.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/TempContent.h"

namespace TestSupport {

class StartupFixture : public SdkFixture {
protected:
    void SetUp() override {
        content = std::make_unique<TempContent>();
        for (const char* file :
             {"resources/orvane-service.txt", "resources/Settings/KilnFramework.Runtime.KilnFactory.json",
              "templates/ui/scene_transition.json", "anim/scene_transition.json", "audio/click.json"})
            content->CopyShipped(file);
        Orvane::AppUtils::SetTimeSourceForTests([this] { return nowMilliseconds; });
        SdkFixture::SetUp();
    }
    void TearDown() override {
        Engine::Services::AdNetwork::WaitIdle();
        SdkFixture::TearDown();
        ResetAds();
        Orvane::AppUtils::SetTimeSourceForTests(nullptr);
        content.reset();
    }
    static void ResetAds() {
        Orvane::OrvaneAdsSdk::Reset();
        Engine::Services::AdNetwork::Reset();
    }
    // Ends this run and starts the next one in the same data folder, as a relaunch does.
    void Relaunch() {
        Engine::Services::BackgroundTasks::WaitIdle();
        Engine::MainThread::RunPending();
        Engine::Services::AdNetwork::WaitIdle();
        EngineFixture::TearDown();
        ResetSdk();
        ServiceTestFolder::ResetServices();
        EngineFixture::SetUp();
    }

    int64_t nowMilliseconds = 1'700'000'000'000;
    std::unique_ptr<TempContent> content;
};

}  // namespace TestSupport
