#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>
#include "engine/storage/Storage.h"
#include "tests/engine/storage/TempDataDir.h"

using Engine::Storage;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

TEST(Storage, WriteCreatesFoldersAndReplacesWhole) {
    TestSupport::TempDataDir dir;
    auto file = dir.path / "a" / "b" / "save";
    WriteFile(file, "a longer first version");
    WriteFile(file, "short");
    EXPECT_EQ(ReadFile(file), "short");
    EXPECT_FALSE(std::filesystem::exists(Storage::TempPathFor(file)));
    EXPECT_TRUE(Storage::Delete(file));
    EXPECT_FALSE(Storage::Delete(file));
    EXPECT_FALSE(Storage::ReadAllBytes(file).has_value());
}

TEST(Storage, WriteInterruptedBeforeRenameLeavesPreviousFile) {
    TestSupport::TempDataDir dir;
    auto file = dir.path / "save";
    WriteFile(file, "previous");
    std::string tempSeen;
    Storage::SetBeforeRenameHook([&](const std::filesystem::path& temp) {
        tempSeen = ReadFile(temp);  // the new bytes are complete on disk before the rename
        throw std::runtime_error("power lost");
    });
    EXPECT_THROW(WriteFile(file, "next"), std::runtime_error);
    EXPECT_EQ(tempSeen, "next");
    EXPECT_EQ(ReadFile(file), "previous");
    EXPECT_FALSE(std::filesystem::exists(Storage::TempPathFor(file)));
}

TEST(Storage, WriteIntoUnwritablePlaceRaisesNamingThePath) {
    TestSupport::TempDataDir dir;
    WriteFile(dir.path / "plain", "x");
    try {
        WriteFile(dir.path / "plain" / "inside", "y");  // a file where a folder should be
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("plain"), std::string::npos) << e.what();
    }
}

// The default folder is worked out on first use, and worker threads (the service stand-ins) may
// be the first to ask.
TEST(Storage, TheDefaultDataFolderIsTheSameFromEveryThread) {
    TestSupport::TempDataDir dir;
    ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    Storage::SetDataDir({});
    std::vector<std::filesystem::path> seen(4);
    std::vector<std::thread> threads;
    for (auto& s : seen) threads.emplace_back([&s] { s = Storage::dataDir(); });
    for (auto& t : threads) t.join();
    for (auto& s : seen) EXPECT_EQ(s, dir.path / "Pawlo");
    Storage::SetDataDir(dir.path);
}
