// Reading the configuration file line by line.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "engine/core/content/Resources.h"
#include "sdk/config/OrvaneConfig.h"
#include "tests/support/EngineFixture.h"

using Orvane::OrvaneConfig;

namespace {

// Feeds key=value text to OrvaneConfig and checks which fields of the shared CONFIG change, what
// the errors say and how the engine's start treats a missing or broken file. Lines are applied to
// CONFIG one by one, so those before a failing line stay in force. Tests that call LoadFromText
// therefore reset CONFIG first, and an untouched field is recognised by its default.
struct ParseCase {
    const char* name;
    const char* text;
    bool raises;
    // This and the two fields below are expected in CONFIG afterwards, even when the parse raises.
    // Here -1 means that no line set the number.
    int32_t appId;
    const char* appToken;
    const char* showInterstitial;
};

class OrvaneConfigParsing : public ::testing::TestWithParam<ParseCase> {};

// In DuplicateKeyStops, lines one and two set 4 and "abc", the repeated key on line three raises,
// and "x" on line four is never applied.
TEST_P(OrvaneConfigParsing, AppliesTheLinesUpToTheFirstError) {
    const ParseCase& c = GetParam();
    OrvaneConfig::CONFIG = OrvaneConfig();
    if (c.raises)
        EXPECT_THROW(OrvaneConfig::LoadFromText(c.text), std::runtime_error);
    else
        EXPECT_NO_THROW(OrvaneConfig::LoadFromText(c.text));
    EXPECT_EQ(OrvaneConfig::CONFIG.orvaneAppId, c.appId);
    EXPECT_EQ(OrvaneConfig::CONFIG.adjustAppToken, c.appToken);
    EXPECT_EQ(OrvaneConfig::CONFIG.adjustEventShowInterstitial, c.showInterstitial);
    // No case names this key, so it must keep its default throughout.
    EXPECT_EQ(OrvaneConfig::CONFIG.admobBanner, "ca-app-pub-3940256099942544/6300978111");
}

// A line with two equals signs is skipped whole, so "a=b" sets nothing. A byte order mark is
// dropped at the start of the text, but further in it belongs to the key, which then matches no
// field. That last literal is split in two because a hex escape would otherwise swallow the "ad"
// that follows.
INSTANTIATE_TEST_SUITE_P(
    Lines, OrvaneConfigParsing,
    ::testing::Values(
        ParseCase{"WindowsLineEnds", "orvaneAppId=7\r\nadjustAppToken=abc\r\n", false, 7, "abc", ""},
        ParseCase{"BlanksAroundEquals", "adjustAppToken = abc \n", false, -1, "abc", ""},
        ParseCase{"TwoEqualsIgnored", "adjustAppToken=a=b\nadjustEventShowInterstitial=x", false, -1, "",
                  "x"},
        ParseCase{"NoEqualsIgnored", "# comment\n\nadjustAppToken=abc", false, -1, "abc", ""},
        ParseCase{"UnknownKeyIgnored", "noSuchField=1\norvaneAppId=3", false, 3, "", ""},
        ParseCase{"EmptyValue", "adjustAppToken=\norvaneAppId=2", false, 2, "", ""},
        ParseCase{"DuplicateKeyStops",
                  "orvaneAppId=4\nadjustAppToken=abc\norvaneAppId=5\nadjustEventShowInterstitial=x", true, 4,
                  "abc", ""},
        ParseCase{"BadNumberStops", "adjustAppToken=abc\norvaneAppId=seven\nadjustEventShowInterstitial=x",
                  true, -1, "abc", ""},
        ParseCase{"EmptyText", "", false, -1, "", ""},
        ParseCase{"ByteOrderMark", "\xef\xbb\xbforvaneAppId=7\nadjustAppToken=abc", false, 7, "abc", ""},
        // No-break space, em space, ideographic space and a line separator around key and value.
        ParseCase{"UnicodeWhiteSpace", "\u00a0orvaneAppId\u2003= 8\u3000\r\nadjustAppToken=\u2028abc\u00a0",
                  false, 8, "abc", ""},
        ParseCase{"ByteOrderMarkInsideIsKept",
                  "orvaneAppId=1\n\xef\xbb\xbf"
                  "adjustAppToken=abc",
                  false, 1, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrvaneConfigErrors, NameTheLineAndKeyButNeverTheValue) {
    OrvaneConfig::CONFIG = OrvaneConfig();
    try {
        // Both values contain "secret", so one search of the message catches either of them
        // leaking.
        OrvaneConfig::LoadFromText("adjustAppToken=secret-one\nadjustAppToken=secret-two");
        FAIL() << "a duplicate key must raise";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("line 2"), std::string::npos) << message;
        EXPECT_NE(message.find("adjustAppToken"), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
}

// Repeats the key on a second line to provoke the error and returns its text. The key must not
// contain an equals sign or a line feed, which would change how the text is split.
std::string DuplicateKeyError(const std::string& key) {
    OrvaneConfig::CONFIG = OrvaneConfig();
    try {
        OrvaneConfig::LoadFromText(key + "=1\n" + key + "=2");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(OrvaneConfigErrors, ADuplicatedKeyIsNamedEscapedAndCutShort) {
    // Control characters come out as visible escapes, so a key cannot move the cursor or clear the
    // screen when the message is printed.
    EXPECT_EQ(DuplicateKeyError("k\r\x1b[2Jerror: forged"),
              "orvane-service line 2: the key k\\r\\x1b[2Jerror: forged occurs twice");
    // Of 100000 characters the first 96 are shown, followed by the full length.
    EXPECT_EQ(DuplicateKeyError(std::string(100'000, 'k')),
              "orvane-service line 2: the key " + std::string(96, 'k') + "... (100000 bytes) occurs twice");
}

// A large file reads in one pass: one 25 MB value, then 100,000 more lines, every line applied.
TEST(OrvaneConfigLargeFile, AHugeValueAndManyLinesAreReadWhole) {
    std::string text = "maxSdkKey=" + std::string(25'000'000, 'v') + "\r\n";
    // The keys are all different and match no field, so they are ignored without raising a
    // duplicate error.
    for (int i = 0; i < 100'000; ++i)
        text += "unknownKey" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    text += "orvaneAppId=12\n";
    OrvaneConfig::CONFIG = OrvaneConfig();
    OrvaneConfig::LoadFromText(text);
    EXPECT_EQ(OrvaneConfig::CONFIG.maxSdkKey.size(), 25'000'000u);
    // Also shows that the carriage return at the end of the huge line did not become part of the
    // value.
    EXPECT_EQ(OrvaneConfig::CONFIG.maxSdkKey.find_first_not_of('v'), std::string::npos);
    // This key is on the very last line, so 12 proves that reading reached the end.
    EXPECT_EQ(OrvaneConfig::CONFIG.orvaneAppId, 12);
}

class OrvaneConfigStartUp : public TestSupport::EngineFixture {};

TEST_F(OrvaneConfigStartUp, TheEngineStartLoadsTheResourceAndABadFileIsOnlyReported) {
    // The fixture's start ran the hook on the shipped resource.
    EXPECT_EQ(OrvaneConfig::CONFIG.orvaneAppId, 1);
    EXPECT_FALSE(OrvaneConfig::CONFIG.adjustAppToken.empty());

    // Without the resource the defaults are in force.
    std::string dir = testing::TempDir() + "/orvane-config-content";
    // Removes what an earlier run may have left, so that the resource is truly absent.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/resources");
    // Notes the current content folder when constructed, so it has to be declared before the
    // folder is changed. Its destructor puts the folder back however the test ends.
    struct RestoreContent {
        std::string saved = Engine::Resources::contentDir();
        ~RestoreContent() {
            Engine::Resources::SetContentDir(saved);
            Engine::Resources::UnloadAll();
        }
    } restore;
    Engine::Resources::SetContentDir(dir);
    // Drops resources already loaded, so the next read goes to the new folder.
    Engine::Resources::UnloadAll();
    // CONFIG still holds the shipped values here, so the -1 below shows that this call resets it
    // even without a file.
    OrvaneConfig::RuntimeInit();
    EXPECT_EQ(OrvaneConfig::CONFIG.orvaneAppId, -1);
    EXPECT_EQ(OrvaneConfig::CONFIG.adjustAppToken, "");
    EXPECT_EQ(OrvaneConfig::CONFIG.admobRewarded, "ca-app-pub-3940256099942544/5224354917");

    // A broken file reaches the exception log at start-up; the start goes on.
    std::ofstream(dir + "/resources/orvane-service.txt") << "orvaneAppId=9\norvaneAppId=10\n";
    // The fixture has already started the engine, so it is shut down to let the start-up hook run
    // again.
    Engine::Runtime::Shutdown();
    Engine::Resources::UnloadAll();
    // Must exist before Init, because the error is reported during the start.
    TestSupport::LogCapture log;
    Engine::Runtime::Options options;
    options.clock = &clock;
    options.loadBuildList = false;
    Engine::Runtime::Init(options);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
    // The first line was applied before the duplicate on the second raised, so 9 stays and 10 is
    // not taken.
    EXPECT_EQ(OrvaneConfig::CONFIG.orvaneAppId, 9);
}

}  // namespace
