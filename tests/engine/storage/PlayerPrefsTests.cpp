/*
 * Exercises the preference store against temporary data folders: typed reads, saving and
 * reloading, damaged files and the save at shutdown. Changes stay in memory until Save or the
 * engine's shutdown writes them to a JSON file. Switching the data folder drops the memory and
 * makes the store load from the new place. Tests therefore create a TempDataDir before touching
 * the store, which also gives them an empty one.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/logging/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"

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

TEST(PlayerPrefs, UnreadableFileStartsEmptyReportedOnceAndIsReplaced) {
    // In order: JSON cut short, text that is not JSON, valid JSON that is not an object, and an
    // object holding a value of an unsupported kind.
    for (const char* bad : {"{\"n\": 1", "not json", "[1, 2]", "{\"n\": [1]}"}) {
        TempDataDir dir;
        TestSupport::WriteFile(dir.path / PlayerPrefs::kFileName, bad);
        TestSupport::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("n")) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9) << bad;
        // Two reads came before this and gave one warning, so the failed load is not repeated for
        // each read.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1) << bad;
        PlayerPrefs::SetInt("n", 2);
        PlayerPrefs::Save();
        EXPECT_EQ(ReadFile(dir.path / PlayerPrefs::kFileName), "{\n  \"n\": 2\n}");
    }
}

// The file may be edited by hand or damaged: a value its kind cannot hold reads as the default
// rather than a wrapped integer or an infinite float; a folder in its place starts an empty store.
TEST(PlayerPrefs, ValuesTheirKindCannotHoldReadAsTheDefault) {
    TempDataDir dir;
    TestSupport::WriteFile(dir.path / PlayerPrefs::kFileName,
                           R"({"wide": 4294967301, "big": 1e300, "fine": 2.5, "n": -4})");
    // 4294967301 is 2^32 + 5, which would wrap to 5 in a 32-bit int; the default 3 shows that it
    // was refused.
    EXPECT_EQ(PlayerPrefs::GetInt("wide", 3), 3);
    // 1e300 is far beyond the largest float, about 3.4e38, and would turn into infinity.
    EXPECT_EQ(PlayerPrefs::GetFloat("big", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("fine"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), -4);

    TempDataDir folderInstead;
    // Puts a directory under the preference file's own name, so the path exists but cannot be read
    // as a file.
    std::filesystem::create_directories(folderInstead.path / PlayerPrefs::kFileName);
    TestSupport::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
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
