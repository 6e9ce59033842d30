// The SDK started as its start-up does (attribution, then analytics), then a play and an advert
// show: the readable traces in the data folder hold exactly these events, and no credential
// reaches the log.
#include <gtest/gtest.h>
#include "sdk/analytics/AdjustManager.h"
#include "sdk/config/OrvaneConfig.h"
#include "tests/sdk/SdkFixture.h"

namespace Services = Engine::Services;
using namespace Orvane;

namespace {

class SdkStartTrace : public TestSupport::SdkFixture {};

TEST_F(SdkStartTrace, APlayAndAnAdvertShowLeaveExactlyTheirEventsInTheTraces) {
    // The shipped sample configuration is in force (loaded by the engine start).
    const OrvaneConfig config = OrvaneConfig::CONFIG;
    ASSERT_FALSE(config.adjustAppToken.empty());
    CreateLoggers({{"log_play", "tok-log-play"}});

    AdjustManager::Init();
    StartFirebase();
    OrvaneSdk::isInitialized = true;
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {"level", 1});
    OrvaneSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "level_finish");

    auto analytics = folder.ReadJsonLines("analytics.jsonl");
    std::vector<std::string> analyticsLines;
    for (auto& l : analytics) analyticsLines.push_back(l.dump());
    EXPECT_EQ(
        analyticsLines,
        (std::vector<std::string>{
            R"({"event":"login","params":{}})", R"({"event":"log_play","params":{"level":1,"state":"PLAY"}})",
            R"({"event":"log_ads","params":{"type":"INTERSTITIAL","state":"SHOW","placement":"level_finish"}})",
            R"({"event":"ad_show_interstitial","params":{"success":1}})"}));

    auto attribution = folder.ReadJsonLines("attribution.jsonl");
    ASSERT_EQ(attribution.size(), 3u);
    EXPECT_EQ(attribution[0]["type"], "start");
    EXPECT_EQ(attribution[0]["environment"], "production");
    EXPECT_EQ(attribution[0]["deviceId"], Services::Attribution::Instance().deviceId());
    EXPECT_EQ(attribution[1].dump(), R"({"type":"event","token":")" +
                                         Services::Attribution::Instance().TokenFingerprint("tok-log-play") +
                                         R"(","callbackParameters":{"level":"1","state":"PLAY"}})");
    EXPECT_EQ(attribution[2].dump(),
              R"({"type":"event","token":")" +
                  Services::Attribution::Instance().TokenFingerprint(config.adjustEventShowInterstitial) +
                  R"(","callbackParameters":{}})");

    // Credentials stay out of the log and the traces.
    std::string traces = folder.Read("attribution.jsonl") + folder.Read("analytics.jsonl");
    for (const std::string& secret :
         {config.adjustAppToken, config.adjustEventShowInterstitial, config.adjustEventShowRewarded,
          config.adjustEventCompleteRewarded, config.adjustEventTokenIAP, std::string("tok-log-play")}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
        EXPECT_EQ(traces.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
