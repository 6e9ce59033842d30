// OrvaneSdk::RuntimeInit: the install time, the services in order, what stops them, and runs
// after the first.
#include <gtest/gtest.h>
#include "engine/storage/PlayerPrefs.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/OrvaneSdk.h"
#include "sdk/config/OrvaneConfig.h"
#include "tests/startup/StartupFixture.h"

using namespace Orvane;

namespace {

// Runs OrvaneSdk::RuntimeInit against a test clock and reads the outcome from log lines, stored
// preferences and the services' files. RuntimeInit settles the install time first and goes on to
// attribution, Firebase and adverts only when SplashScene::isInitialized is set. Tests therefore
// set that flag before the call and let the services settle before checking them. Relaunch ends
// the run but keeps the data folder, which is how values are shown to survive.
class SdkStartup : public TestSupport::StartupFixture {
protected:
    // Positions of the services' first log lines, in log order; -1 when absent.
    int LineOf(const std::string& text) {
        // Matches the whole line and returns its first position, so two results can be compared
        // for order. It cannot show that a line was repeated.
        for (size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].second == text) return static_cast<int>(i);
        return -1;
    }
    size_t AttributionStarts() {
        size_t n = 0;
        for (auto& line : folder.ReadJsonLines("attribution.jsonl")) n += line["type"] == "start" ? 1 : 0;
        return n;
    }
};

TEST_F(SdkStartup, TheInstallTimeOfTheFirstRunIsKeptExactlyAcrossRuns) {
    // Today's clock, 100 s past a multiple of 128: a float would hold 1'798'765'440.
    nowMilliseconds = 1'798'765'412'999;  // whole seconds: the fraction is dropped
    OrvaneSdk::RuntimeInit();
    EXPECT_EQ(OrvaneSdk::timeInstall, 1'798'765'412.0);
    Relaunch();
    EXPECT_NE(folder.Read("PlayerPrefs.json").find("pref_time_install"), std::string::npos)
        << "written to the store's file at the end of the run";
    // Kept as text in whole seconds because floats of this size are 128 apart and cannot hold the
    // value.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("pref_time_install_seconds"), "1798765412");
    // The literal is rounded to 1'798'765'440 just as the stored float is, so exact equality
    // holds.
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("pref_time_install"), 1'798'765'412.0f)
        << "the float is still written, for earlier versions";
    nowMilliseconds += 86'400'000;
    // Clears the static value, so the time checked next must come from the store. The clock is now
    // a day ahead, and a newly taken time would show.
    OrvaneSdk::timeInstall = 0;
    OrvaneSdk::RuntimeInit();
    EXPECT_EQ(OrvaneSdk::timeInstall, 1'798'765'412.0);

    // Nothing stored, or 0, counts as no install time.
    Engine::PlayerPrefs::DeleteKey("pref_time_install_seconds");
    Engine::PlayerPrefs::SetFloat("pref_time_install", 0);
    Relaunch();
    OrvaneSdk::RuntimeInit();
    // The first time plus the day added above: 1'798'765'412 + 86'400.
    EXPECT_EQ(OrvaneSdk::timeInstall, 1'798'851'812.0);
}

TEST_F(SdkStartup, AnInstallWithOnlyTheFloatKeepsItsValueAndStoresItExactly) {
    // Both values are exact as floats, so the casts below lose nothing. The first is later than
    // the fixture's clock of 1'700'000'000 s and is kept all the same.
    for (float stored : {1'798'765'440.0f, 100'000.0f}) {
        // The first pass stores the exact key, which would win over the float in the second pass.
        Engine::PlayerPrefs::DeleteKey("pref_time_install_seconds");
        Engine::PlayerPrefs::SetFloat("pref_time_install", stored);
        Relaunch();
        OrvaneSdk::RuntimeInit();
        EXPECT_EQ(OrvaneSdk::timeInstall, static_cast<double>(stored));
        EXPECT_EQ(Engine::PlayerPrefs::GetString("pref_time_install_seconds"),
                  std::to_string(static_cast<int64_t>(stored)));
        EXPECT_EQ(Engine::PlayerPrefs::GetFloat("pref_time_install"), stored) << "left as it was";
    }
}

TEST_F(SdkStartup, WithoutTheSplashOnlyTheInstallTimeIsSet) {
    OrvaneSdk::RuntimeInit();
    EXPECT_GT(OrvaneSdk::timeInstall, 0);
    EXPECT_FALSE(OrvaneSdk::isInitialized);
    EXPECT_EQ(LineOf("InitAdjust"), -1);
    EXPECT_EQ(LineOf("InitFirebase"), -1);
    EXPECT_EQ(OrvaneAdsSdk::adsManager(), nullptr);
    EXPECT_FALSE(folder.ReadJsonLines("attribution.jsonl").size());
}

TEST_F(SdkStartup, WithTheSplashTheServicesStartInOrderOnceAndLoggingOpens) {
    SplashScene::isInitialized = true;
    OrvaneSdk::RuntimeInit();
    SettleServices();
    EXPECT_TRUE(OrvaneSdk::isInitialized);
    // A missing line gives -1, which would pass the order check below, so its presence is required
    // first.
    ASSERT_GE(LineOf("InitAdjust"), 0);
    EXPECT_LT(LineOf("InitAdjust"), LineOf("InitFirebase"));
    EXPECT_TRUE(FirebaseManager::firebaseInitialized());
    IAdsManager* ads = OrvaneAdsSdk::adsManager();
    EXPECT_NE(ads, nullptr) << "the advert manager starts last";
    EXPECT_EQ(AttributionStarts(), 1u);

    OrvaneSdk::RuntimeInit();
    SettleServices();
    EXPECT_TRUE(log.Contains("RuntimeInit has already started the services"));
    EXPECT_EQ(AttributionStarts(), 1u) << "a second call starts nothing again";
    int inits = 0;
    // Counted over all lines because LineOf stops at the first match and would miss a second
    // start.
    for (auto& [type, line] : log.lines) inits += line == "InitFirebase" ? 1 : 0;
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(OrvaneAdsSdk::adsManager(), ads);
    EXPECT_FALSE(log.Contains("InitAds has run already")) << "the second call does not reach the adverts";

    // The run's end lets the advert manager go while the network it talks to still exists.
    Relaunch();
    EXPECT_EQ(OrvaneAdsSdk::adsManager(), nullptr);
}

TEST_F(SdkStartup, AStepThatRaisesIsLoggedAndStopsTheLaterSteps) {
    SplashScene::isInitialized = true;
    // One empty event token is enough to make the Adjust step raise, and as the first service step
    // it keeps the others from starting.
    OrvaneConfig::CONFIG.adjustEventShowRewarded.clear();
    OrvaneSdk::RuntimeInit();
    SettleServices();
    EXPECT_TRUE(log.Contains("You mush config Adjust in OrvaneConfig class"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_EQ(LineOf("InitFirebase"), -1) << "the analytics service is not started";
    EXPECT_EQ(OrvaneAdsSdk::adsManager(), nullptr) << "nor the advert manager";
    EXPECT_FALSE(OrvaneSdk::isInitialized);
    // The call itself must be harmless while isInitialized is false: it returns and writes no
    // analytics record.
    OrvaneSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {"level", 1});
    EXPECT_TRUE(folder.Read("analytics.jsonl").empty()) << "logging stays off";
}

}  // namespace
