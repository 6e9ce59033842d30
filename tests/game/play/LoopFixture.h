#pragma once
// The play fixture with what the level loop around a play needs: a canvas laid out like the game
// scene's, an advert manager that holds each advert open until the test closes it, the analytics
// fan-out (its log lines tell which events and placements were logged), and a driver for clicks
// through the event system and waits on the test clock.
#include <memory>
#include <string>
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/layout/Canvas.h"
#include "framework/presentation/popups/UIPopupHelper.h"
#include "game/autoplay/Autoplay.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/analytics/OrvaneLogger.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/sdk/ads/FakeAds.h"

namespace TestSupport {

class LoopFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Engine::Debug::SetEchoToStderr(false);
        KilnFramework::Runtime::UIPopupHelper::PopupRoot.reset();
        InstallFreshAds();
        Engine::SceneObject::Create("Singletons")->AddComponent<Orvane::OrvaneLogger>();
        Orvane::OrvaneSdk::isInitialized = true;
        canvas = Spawn(R"({"name": "Canvas", "transform": {"kind": "rect"},
            "components": [{"type": "Engine.Canvas", "scaleMode": 1, "referenceResolution": [1080, 1920],
                            "matchWidthOrHeight": 0.5}]})");
        Step();  // a run's first frame has no length
    }
    void TearDown() override {
        Orvane::OrvaneSdk::isInitialized = false;
        Orvane::OrvaneAdsSdk::Reset();
        PlayFixture::TearDown();
        Engine::Debug::SetEchoToStderr(true);
    }
    // A new advert manager in place of the last one: no advert open, no interstitial closed yet
    // (so the pacing lets the next one show).
    void InstallFreshAds() {
        Orvane::OrvaneAdsSdk::Reset();
        auto fake = std::make_unique<FakeAds>();
        ads = fake.get();
        Orvane::OrvaneAdsSdk::InstallManager(std::move(fake));
    }
    // Logged analytics events named `event` whose parameters hold `part` ("\"placement\",\"level_fail\"").
    int Logged(const std::string& event, const std::string& part) const {
        int n = 0;
        for (auto& [type, line] : log.lines)
            n += line.find("eventName=" + event + ",") != std::string::npos &&
                 line.find(part) != std::string::npos;
        return n;
    }
    int InterstitialsShown(const std::string& placement) const {
        return Logged("log_ads", R"("type","INTERSTITIAL","state","SHOW","placement",")" + placement + "\"");
    }

    LogCapture log;
    FakeAds* ads = nullptr;  // owned by the advert facade
    Engine::SceneObject* canvas = nullptr;
    Game::Autoplay driver{clock};
};

}  // namespace TestSupport
