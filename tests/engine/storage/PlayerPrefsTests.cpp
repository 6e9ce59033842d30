#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <functional>
#include <memory>
#include <system_error>
#include "engine/core/logging/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"

using Engine::PlayerPrefs;
using TestSupport::ReadFile;
using TestSupport::TempDataDir;

TEST(PlayerPrefs, MissingKeysReadAsDefaultsAndKindsAreKept) {
    TempDataDir dir;
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("n", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetFloat("f", 1.0f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(PlayerPrefs::GetFloat("n", -1), -1);  // an int is not a float
    // The float 1.0 is a whole number, yet it is not readable as an int: the kind it was set with
    // decides, not the value.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    PlayerPrefs::DeleteKey("s");
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST(PlayerPrefs, SavedValuesComeBackFromTheFile) {
    TempDataDir dir;
    PlayerPrefs::SetInt("n", -3);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "ünï");
    PlayerPrefs::Save();
    {
        TempDataDir other;  // switching folders drops the in-memory store
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    }
    // The inner folder's destructor does not restore the data folder, so it is set back here. The
    // values can then come only from the saved file.
    Engine::Storage::SetDataDir(dir.path);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), -3);
    // Exact equality: the text in the file must carry enough digits to restore the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ünï");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    // Saving an emptied store writes an empty object over the old values.
    PlayerPrefs::Save();
    EXPECT_EQ(ReadFile(dir.path / PlayerPrefs::kFileName), "{}");
}

// A damaged store starts empty with one warning and is kept beside the new one, not written over.
TEST(PlayerPrefs, ADamagedFileStartsEmptyAndIsKeptBesideTheNewOne) {
    for (const char* bad : {"{\"n\": 1", "not json", "[1, 2]", "{\"n\": [1]}", ""}) {
        SCOPED_TRACE(bad);
        TempDataDir dir;
        const auto file = dir.path / PlayerPrefs::kFileName;
        TestSupport::WriteFile(file, bad);
        TestSupport::WriteFile(dir.path / (std::string(PlayerPrefs::kFileName) + ".damaged"), "an older one");
        TestSupport::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
        EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(file.string()));
        PlayerPrefs::SetInt("n", 2);
        PlayerPrefs::Save();
        EXPECT_EQ(ReadFile(file), "{\n  \"n\": 2\n}");
        EXPECT_EQ(ReadFile(dir.path / (std::string(PlayerPrefs::kFileName) + ".damaged")), "an older one");
        EXPECT_EQ(ReadFile(dir.path / (std::string(PlayerPrefs::kFileName) + ".damaged-2")), bad);
    }
}

// A store that exists but cannot be read (a read error, a folder, a FIFO or /dev/zero in its
// place, too large) may hold the device id and keys of the installation: it is reported, the run
// plays on with an empty store, and no save of this run writes over it; each refused save counts
// among the run's failed writes. DeleteAll gives it up on purpose.
TEST(PlayerPrefs, AStoreThatCannotBeReadIsReportedAndNeverReplaced) {
    using TestSupport::Special;
    std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> cases = {
        {"read error", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/proc/self/mem", p); }}};
    if (::geteuid() != 0)  // root reads any file
        cases.push_back({"no permission", [](const std::filesystem::path& p) {
                             TestSupport::WriteFile(p, R"({"attribution_device_id": "kept"})");
                             std::filesystem::permissions(p, std::filesystem::perms::none);
                         }});
    for (Special kind : TestSupport::AllSpecials()) cases.push_back({TestSupport::SpecialName(kind), {}});
    for (auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TempDataDir dir;
        const auto file = dir.path / PlayerPrefs::kFileName;
        std::unique_ptr<TestSupport::SpecialFile> special;
        if (make)
            make(file);
        else
            for (Special kind : TestSupport::AllSpecials())
                if (name == TestSupport::SpecialName(kind))
                    special = std::make_unique<TestSupport::SpecialFile>(kind, file, Engine::Storage::kMaxReadBytes,
                                                                         R"({"attribution_device_id": "kept"})");
        TestSupport::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetString("attribution_device_id"), "");
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(file.string())) << (log.lines.empty() ? "" : log.lines[0].second);
        PlayerPrefs::SetString("attribution_device_id", "new");
        int failedBefore = Engine::Storage::failedWrites();
        EXPECT_THROW(PlayerPrefs::Save(), std::system_error);
        EXPECT_EQ(Engine::Storage::failedWrites(), failedBefore + 1);
        std::error_code ec;
        EXPECT_NE(std::filesystem::symlink_status(file, ec).type(), std::filesystem::file_type::not_found);
        EXPECT_FALSE(std::filesystem::exists(dir.path / (std::string(PlayerPrefs::kFileName) + ".damaged")));
        special.reset();
        if (name != "folder") {
            PlayerPrefs::DeleteAll();
            std::filesystem::remove(file);
            PlayerPrefs::Save();
            EXPECT_EQ(ReadFile(file), "{}");
        }
    }
}

// The file may be edited by hand or damaged: a value its kind cannot hold reads as the default
// rather than a wrapped integer or an infinite float.
TEST(PlayerPrefs, ValuesTheirKindCannotHoldReadAsTheDefault) {
    TempDataDir dir;
    TestSupport::WriteFile(dir.path / PlayerPrefs::kFileName,
                           R"({"wide": 4294967301, "big": 1e300, "fine": 2.5, "n": -4})");
    EXPECT_EQ(PlayerPrefs::GetInt("wide", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("big", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("fine"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), -4);
}

class PlayerPrefsAtQuit : public TestSupport::EngineFixture {};

TEST_F(PlayerPrefsAtQuit, ChangesAreSavedWhenTheApplicationEnds) {
    TempDataDir dir;
    PlayerPrefs::SetInt("launches", 1);
    // Setting a value does not touch the disk, so the file found after Shutdown was written by it.
    EXPECT_FALSE(std::filesystem::exists(dir.path / PlayerPrefs::kFileName));
    Engine::Runtime::Shutdown();
    EXPECT_EQ(ReadFile(dir.path / PlayerPrefs::kFileName), "{\n  \"launches\": 1\n}");
    Engine::Runtime::Options options;
    options.clock = &clock;
    options.loadBuildList = false;
    Engine::Runtime::Init(options);  // TearDown shuts down again
}
