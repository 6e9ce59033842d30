// Reading remote-config.json: what counts as no values, what fails, and what reaches the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>
#include "engine/services/RemoteConfigFile.h"
#include "tests/engine/services/ServiceTestFolder.h"
#include "tests/support/EngineFixture.h"

namespace RemoteConfigFile = Engine::Services::RemoteConfigFile;

namespace {

class RemoteConfigFileTest : public ::testing::Test {
protected:
    std::string Path() const { return (folder.path / "remote-config.json").string(); }
    TestSupport::ServiceTestFolder folder;
    TestSupport::LogCapture log;
};

TEST_F(RemoteConfigFileTest, AnAbsentFileHoldsNoValuesAndTextNumbersAndBooleansAreRead) {
    auto none = RemoteConfigFile::Read(Path());
    // An absent file gives a result that holds an empty set, unlike a failed read, which gives no
    // result at all.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    folder.Write("remote-config.json", R"({"a":"1","b":true,"c":2.5,"d":null,"e":{"x":1}})");
    auto values = RemoteConfigFile::Read(Path());
    ASSERT_TRUE(values);
    // Numbers and booleans arrive as text. The null and the object are left out with a warning
    // each, and the other values are kept.
    EXPECT_EQ(*values, (RemoteConfigFile::Values{{"a", "1"}, {"b", "true"}, {"c", "2.5"}}));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2);  // d and e skipped
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(RemoteConfigFileTest, AFileThatExistsButCannotBeReadFailsWithOneErrorNamingIt) {
    struct FailureCase {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* error;
    };
    // Each entry puts something else at the path and names the reason expected in the log. The
    // first link points to its own name in the same folder, so following it goes round without
    // end.
    const FailureCase cases[] = {
        {"symbolic link loop", [](auto& p) { std::filesystem::create_symlink(p.filename(), p); },
         "cannot be read"},
        {"folder", [](auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"FIFO", [](auto& p) { ::mkfifo(p.c_str(), 0644); }, "is a FIFO"},
        {"/dev/zero", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a character device"},
        {"too large",
         [](auto& p) {
             // The value alone is as long as the cap, and the eight characters around it take the
             // file past. It is valid JSON, so just its size can be the reason for the refusal.
             std::ofstream(p) << R"({"a":")" << std::string(RemoteConfigFile::kMaxBytes, 'v') << R"("})";
         },
         "is larger than 4 MiB"},
        {"broken", [](auto& p) { std::ofstream(p) << "{broken"; }, "is not a JSON object"},
        {"an array", [](auto& p) { std::ofstream(p) << "[1,2]"; }, "is not a JSON object"},
    };
    for (auto& c : cases) {
        // Takes away what the previous case made. Links are removed themselves and not followed,
        // so /dev/zero is not touched.
        std::filesystem::remove_all(Path());
        c.make(Path());
        log.lines.clear();
        EXPECT_FALSE(RemoteConfigFile::Read(Path())) << c.name;
        // Must hold before the first line is read below, as the log could be empty.
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1) << c.name;
        EXPECT_NE(log.lines[0].second.find(Path() + " " + c.error), std::string::npos) << log.lines[0].second;
    }
}

TEST_F(RemoteConfigFileTest, AFileWithoutReadPermissionFails) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    folder.Write("remote-config.json", R"({"a":"1"})");
    std::filesystem::permissions(Path(), std::filesystem::perms::none);
    EXPECT_FALSE(RemoteConfigFile::Read(Path()));
    EXPECT_TRUE(log.Contains(Path() + " cannot be read"));
}

// Parse gets the text directly, and the file name serves for the messages. The JSON escapes become
// a real line break and escape character in the key; the log must show them as plain text, so that
// a key cannot start a line of its own or colour the terminal.
TEST_F(RemoteConfigFileTest, KeysReachTheLogEscapedAndCutShort) {
    std::string longKey(10'000, 'k');
    RemoteConfigFile::Parse(R"({"a\n\u001b[31merror: forged":[1],")" + longKey + R"(":{}})",
                            "remote-config.json");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].second,
              "RemoteConfig: remote-config.json: value of a\\n\\x1b[31merror: forged is not text, skipped");
    // The key is cut to its first 96 characters, with its full length in bytes given after them.
    EXPECT_EQ(log.lines[1].second, "RemoteConfig: remote-config.json: value of " + std::string(96, 'k') +
                                       "... (10000 bytes) is not text, skipped");
}

}  // namespace
