// Starting the analytics services: the dependency check, the remote-config fetch chain and the
// remote values replacing the defaults.
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <string>
#include "tests/sdk/SdkFixture.h"

namespace Services = Engine::Services;
using Orvane::FirebaseManager;
using Orvane::RemoteConfig;

namespace {

// Runs the start of the services against a remote-config.json that each test writes itself, and
// follows the values from the file into RemoteConfig::CONFIG. A test writes the file, starts or
// fetches again, lets the asynchronous work settle and then reads the result. The log lines serve
// as a trace of how far the chain got. Tests that fetch twice control the service's clock, so the
// time between fetches is theirs to set.
class FirebaseStart : public TestSupport::SdkFixture {};

TEST_F(FirebaseStart, RemoteValuesReplaceTheDefaultsAndAMissingKeyFallsBackToItsDefault) {
    int64_t now = 0;
    // The lambda holds a reference to the local variable, so assigning to now later moves the
    // service's clock.
    Services::RemoteConfigService::Instance().SetTimeSourceForTests([&] { return now; });
    // The values are JSON strings, even for numbers and flags; they are converted to the type of
    // the field when loaded.
    folder.Write("remote-config.json", R"({"timeBetweenShowInterstitial":"45","enableCheatInter":"true",)"
                                       R"("minLevelToShowBanner":"3"})");
    StartFirebase();

    EXPECT_TRUE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(RemoteConfig::CONFIG.timeBetweenShowInterstitial, 45.0f);
    EXPECT_TRUE(RemoteConfig::CONFIG.enableCheatInter);
    EXPECT_EQ(RemoteConfig::CONFIG.minLevelToShowBanner, 3);
    auto settings = Services::RemoteConfigService::Instance().settings();
    EXPECT_EQ(settings.fetchTimeoutInMilliseconds, 10000u);
    EXPECT_EQ(settings.minimumFetchIntervalInMilliseconds, 1000u);
    std::vector<std::string> expected = {"InitFirebase", "InitFirebase Success: Available",
                                         "InitRemoteConfig", "Firebase Fetching Data...", "LoadRemoteConfig"};
    std::vector<std::string> seen;
    for (auto& [type, line] : log.lines) seen.push_back(line);
    // Guards the two reads below: five start-up lines plus the one at index 5 must exist.
    ASSERT_GE(seen.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), expected);
    // Fields missing from the file appear with their defaults, for example 60.0 for
    // timeStartToShowBanner.
    EXPECT_EQ(seen[5],
              "LoadRemoteConfig Complete: "
              R"({"appVersion":0,"enableCheatInter":true,"minLevelToShowInterstitial":0,)"
              R"("timeStartToShowInterstitial":60.0,"timeBetweenShowInterstitial":45.0,)"
              R"("minLevelToShowBanner":3,"timeStartToShowBanner":60.0})");
    ASSERT_EQ(Services::Analytics::Instance().events().size(), 1u);
    EXPECT_EQ(Services::Analytics::Instance().events()[0].name, "login");

    // The next fetch lacks the key: its default comes back, not the earlier 45.
    folder.Write("remote-config.json", R"({"enableCheatInter":"true"})");
    // The previous fetch was at 0 and the minimum interval is 1000 ms, so 2000 is late enough for
    // a new one.
    now = 2000;
    FirebaseManager::FetchDataAsync();
    // The fetch finishes asynchronously, so the config may be read only after this.
    SettleServices();
    EXPECT_EQ(RemoteConfig::CONFIG.timeBetweenShowInterstitial, 30.0f);
    EXPECT_EQ(RemoteConfig::CONFIG.minLevelToShowBanner, 0);
    EXPECT_TRUE(RemoteConfig::CONFIG.enableCheatInter);

    // A value that does not convert ends the load; the values in force stay.
    folder.Write("remote-config.json", R"({"appVersion":"2.5","enableCheatInter":"false"})");
    now = 4000;
    FirebaseManager::FetchDataAsync();
    SettleServices();
    // The same file says "false" for this key, but the failure on appVersion keeps it from being
    // applied.
    EXPECT_TRUE(RemoteConfig::CONFIG.enableCheatInter);
    EXPECT_TRUE(log.Contains("LoadRemoteConfig: the value of appVersion is not a 32-bit integer"));
}

TEST_F(FirebaseStart, AFailedFetchKeepsTheConfigInForceAndIsNeverReportedComplete) {
    int64_t now = 0;
    Services::RemoteConfigService::Instance().SetTimeSourceForTests([&] { return now; });
    folder.Write("remote-config.json", R"({"timeBetweenShowInterstitial":"45"})");
    StartFirebase();
    // The later check for 45 proves something only if 45 was in force before the failure; the
    // default is 30.
    ASSERT_EQ(RemoteConfig::CONFIG.timeBetweenShowInterstitial, 45.0f);

    // A file that exists but cannot be opened is a failure, not an empty config.
    std::filesystem::remove(folder.path / "remote-config.json");
    // A link that points to itself is present in the folder but cannot be opened, whatever the
    // user's permissions. The old file has to go first because the link takes its name.
    std::filesystem::create_symlink("remote-config.json", folder.path / "remote-config.json");
    now = 2000;
    // The successful start has already logged a completed load, which would spoil the check that
    // none follows.
    log.lines.clear();
    FirebaseManager::FetchDataAsync();
    SettleServices();
    EXPECT_EQ(RemoteConfig::CONFIG.timeBetweenShowInterstitial, 45.0f);
    EXPECT_TRUE(log.Contains("remote-config.json cannot be read"));
    EXPECT_TRUE(log.Contains("Firebase Fetching Data failed"));
    EXPECT_FALSE(log.Contains("LoadRemoteConfig Complete"));
}

// The 10,000 unknown keys must not reach the map. The result also shows that known keys absent
// from the file are left out instead of being filled with defaults.
TEST_F(FirebaseStart, OnlyTheKeysTheConfigHasFieldsForAreCopied) {
    std::string file = R"({"timeStartToShowBanner":"12")";
    // The first pair is already in the text, so each addition starts with a comma; the closing
    // brace is added when the file is written.
    for (int i = 0; i < 10'000; ++i) file += ",\"other" + std::to_string(i) + "\":\"x\"";
    folder.Write("remote-config.json", file + "}");
    StartFirebase();
    EXPECT_EQ(FirebaseManager::ReadRemoteValues(),
              (std::map<std::string, std::string>{{"timeStartToShowBanner", "12"}}));
    EXPECT_EQ(RemoteConfig::CONFIG.timeStartToShowBanner, 12.0f);
}

TEST_F(FirebaseStart, TypedReadersAnswerTheirDefaultWhenAValueCannotBeRead) {
    // An entry in defaultConfig wins over the default passed by the caller, so "def" is not
    // returned below. The key "n" has no entry, so there the caller's 7 is the answer.
    FirebaseManager::defaultConfig["fallback"] = std::string("from-defaults");
    // Before the start the service cannot be read at all.
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("fallback", "def"), "from-defaults");
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("n", 7), 7);

    folder.Write("remote-config.json",
                 R"({"n":"4294967297","f":"2.5","b":"true","s":"text","bad":"x",)"
                 R"("huge":"1e39","lowest":"-1e300","nan":"nan","inf":"inf","max":"3.4e38"})");
    StartFirebase();
    // 4294967297 is 2^32 + 1, so its low 32 bits leave 1.
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("n", 7), 1);  // 64-bit value narrowed to 32 bits
    EXPECT_EQ(FirebaseManager::GetFloatValueConfig("f", 0), 2.5f);
    EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("b", false));
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("s", "def"), "text");
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("absent", "def"), "def");
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("bad", 7), 7);
    EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("absent", true));
    EXPECT_EQ(FirebaseManager::GetFloatValueConfig("bad", 1.5f), 1.5f);
    // Numbers a float cannot hold read as no value.
    for (const char* key : {"huge", "lowest", "nan", "inf"})
        EXPECT_EQ(FirebaseManager::GetFloatValueConfig(key, 1.5f), 1.5f) << key;
    // The largest float is about 3.4028e38: 3.4e38 still fits, while 1e39 above does not.
    EXPECT_EQ(FirebaseManager::GetFloatValueConfig("max", 1.5f), 3.4e38f);
}

TEST_F(FirebaseStart, UnavailableServicesSendNothingAndKeepTheDefaults) {
    // Must be set before StartFirebase, which is where the status is checked.
    Services::ServiceApp::SetDependencyStatusForTests(Services::DependencyStatus::UnavailableUpdaterequired);
    folder.Write("remote-config.json", R"({"timeBetweenShowInterstitial":"45"})");
    // Loggers exist and the SDK counts as initialised, so the missing events can be put down to
    // the unavailable services.
    CreateLoggers({});
    Orvane::OrvaneSdk::isInitialized = true;
    StartFirebase();

    Orvane::OrvaneSdk::LogPlay(Orvane::GameLoggerLevelPlayState::PLAY, {"level", 1});
    Orvane::OrvaneSdk::LogAds(Orvane::GameLoggerAdsType::INTERSTITIAL, Orvane::GameLoggerAdsState::SHOW,
                              "level_fail");
    FirebaseManager::EventLogin();

    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    EXPECT_TRUE(Services::Analytics::Instance().events().empty());
    // The file offers 45, but the chain stops before the remote config is set up, so the default
    // remains.
    EXPECT_EQ(RemoteConfig::CONFIG.timeBetweenShowInterstitial, 30.0f);
    // "Success" here means that the check finished; the status after it tells whether the services
    // can be used.
    EXPECT_TRUE(log.Contains("InitFirebase Success: UnavailableUpdaterequired"));
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
    EXPECT_FALSE(log.Contains("InitRemoteConfig"));
    EXPECT_FALSE(log.Contains("Analytics: event"));  // nothing even reached the service
}

}  // namespace
