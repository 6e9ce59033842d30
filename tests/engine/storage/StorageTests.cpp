#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>
#include "engine/storage/Storage.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"

using Engine::Storage;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

TEST(Storage, WriteCreatesFoldersAndReplacesWhole) {
    TestSupport::TempDataDir dir;
    auto file = dir.path / "a" / "b" / "save";
    WriteFile(file, "a longer first version");
    WriteFile(file, "short");
    EXPECT_EQ(ReadFile(file), "short");
    EXPECT_EQ(TestSupport::FilesIn(file.parent_path()), std::vector<std::string>{"save"});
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
    EXPECT_EQ(TestSupport::FilesIn(dir.path), std::vector<std::string>{"save"});
}

// The browser copies its folder to IndexedDB on this hook: it must see every completed change
// and nothing that failed.
TEST(Storage, TheChangeHookSeesCompletedWritesAndDeletesOnly) {
    TestSupport::TempDataDir dir;
    std::vector<std::string> changed;
    Storage::SetAfterChangeHook([&](const std::filesystem::path& path) { changed.push_back(path.filename()); });
    auto file = dir.path / "save";
    WriteFile(file, "one");
    Storage::SetBeforeRenameHook([](const std::filesystem::path&) { throw std::runtime_error("power lost"); });
    EXPECT_THROW(WriteFile(file, "two"), std::runtime_error);
    Storage::SetBeforeRenameHook(nullptr);
    EXPECT_TRUE(Storage::Delete(file));
    EXPECT_FALSE(Storage::Delete(file));
    Storage::SetAfterChangeHook(nullptr);
    WriteFile(file, "three");
    EXPECT_EQ(changed, (std::vector<std::string>{"save", "save"}));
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

// Two instances saving the same file at once (here: threads, each write with its own temporary
// name) both succeed, and the file is always one of the writes, whole.
TEST(Storage, SimultaneousWritesOfOneFileAllSucceed) {
    TestSupport::TempDataDir dir;
    auto file = dir.path / "save";
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 40; ++i) {
                try {
                    WriteFile(file, std::string(1000, static_cast<char>('a' + w)));
                } catch (const std::system_error&) {
                    ++failures;
                }
            }
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    std::string content = ReadFile(file);
    ASSERT_EQ(content.size(), 1000u);
    EXPECT_EQ(content, std::string(1000, content[0]));
    EXPECT_EQ(TestSupport::FilesIn(dir.path), std::vector<std::string>{"save"});
}

// A file that exists but cannot be read is told apart from a missing one, and reading never
// throws (a folder where the file should be ended the process once).
TEST(Storage, ReadingTellsAMissingFileFromAnUnreadableOne) {
    TestSupport::TempDataDir dir;
    std::error_code error;
    EXPECT_FALSE(Storage::ReadAllBytes(dir.path / "missing", error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(Storage::ReadAllBytes(dir.path / "missing" / "below", error));
    EXPECT_FALSE(error);

    std::filesystem::create_directories(dir.path / "folder");
    EXPECT_FALSE(Storage::ReadAllBytes(dir.path / "folder"));
    EXPECT_FALSE(Storage::ReadAllBytes(dir.path / "folder", error));
    EXPECT_EQ(error, std::errc::is_a_directory);

    // A read error whoever runs the test: this process's memory at address 0 is not mapped.
    std::filesystem::create_symlink("/proc/self/mem", dir.path / "failing");
    EXPECT_FALSE(Storage::ReadAllBytes(dir.path / "failing", error));
    EXPECT_TRUE(error);

    WriteFile(dir.path / "empty", "");
    auto empty = Storage::ReadAllBytes(dir.path / "empty", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(error);
}

// A second instance on one data folder is told so, naming the process that holds it, and writes
// nothing into it (each would save over the other's progress); the first keeps its claim.
TEST(Storage, ASecondInstanceOnTheDataFolderIsWarnedAndWritesNothingIntoIt) {
    TestSupport::TempDataDir dir;
    std::filesystem::path lockFile = dir.path / Storage::kInstanceLockName;
    int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);  // the other instance came first
    ASSERT_EQ(::write(other, "4242\n", 5), 5);
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(Storage::ClaimDataDir());
        EXPECT_TRUE(log.Contains("is in use by another instance of the game (process 4242)"))
            << (log.lines.empty() ? "" : log.lines[0].second);
        int failedBefore = Storage::failedWrites();
        EXPECT_THROW(WriteFile(dir.path / "KilnFramework.Runtime" / "Game.DataMaster", "progress"), std::system_error);
        EXPECT_THROW(Storage::AppendText(dir.path / "analytics.jsonl", "{}\n"), std::system_error);
        EXPECT_EQ(Storage::failedWrites(), failedBefore + 2);
        EXPECT_EQ(TestSupport::FilesIn(dir.path), std::vector<std::string>{Storage::kInstanceLockName});
    }
    ::close(other);
    TestSupport::LogCapture log;
    EXPECT_TRUE(Storage::ClaimDataDir());
    EXPECT_TRUE(Storage::ClaimDataDir());
    EXPECT_TRUE(log.lines.empty());
    WriteFile(dir.path / "save", "mine now");
    EXPECT_EQ(ReadFile(lockFile), std::to_string(::getpid()) + "\n");
    int third = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0);
    ::close(third);
}

// A write killed between its temporary file and the rename leaves the temporary file; the next
// instance to claim the folder removes those of processes that no longer run, and only those.
TEST(Storage, ClaimingTheFolderRemovesTemporaryFilesOfDeadWriters) {
    TestSupport::TempDataDir dir;
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    const std::vector<std::string> removed = {"save." + dead + "-0.tmp", "KilnFramework.Runtime/Game.DataMaster." + dead + "-12.tmp"};
    const std::vector<std::string> kept = {"PlayerPrefs.json." + alive + "-3.tmp", "KilnFramework.Runtime/x.1-0.tmp",
                                           "notes.tmp", "save." + dead + ".tmp", "a." + dead + "-0.tmp.bak"};
    for (auto& name : removed) WriteFile(dir.path / name, "cut short");
    for (auto& name : kept) WriteFile(dir.path / name, "someone's");
    Storage::SetDataDir(dir.path / "elsewhere");  // claims are per folder: move off and back
    Storage::ClaimDataDir();
    Storage::SetDataDir(dir.path);
    EXPECT_TRUE(Storage::ClaimDataDir());
    for (auto& name : removed) EXPECT_FALSE(std::filesystem::exists(dir.path / name)) << name;
    for (auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path / name)) << name;
}

// A trace append that fails half way (here the file-size limit stands for a full disk) is
// raised and counted, not passed over in a buffer; the next record, in this run or the next,
// starts on a line of its own instead of gluing onto the cut one.
TEST(Storage, AppendsAreCheckedAndEachStartsOnItsOwnLine) {
    TestSupport::TempDataDir dir;
    auto trace = dir.path / "traces" / "events.jsonl";
    Storage::AppendText(trace, "{\"n\":1}\n");
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = std::filesystem::file_size(trace) + 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int failedBefore = Storage::failedWrites();
    EXPECT_THROW(Storage::AppendText(trace, "{\"n\":2, \"long\": \"a record the disk has no room for\"}\n"),
                 std::system_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(Storage::failedWrites(), failedBefore + 1);
    Storage::AppendText(trace, "{\"n\":3}\n");
    EXPECT_EQ(ReadFile(trace), "{\"n\":1}\n{\"n\"\n{\"n\":3}\n");

    for (TestSupport::Special kind : {TestSupport::Special::Fifo, TestSupport::Special::DevZero,
                                      TestSupport::Special::Folder}) {
        SCOPED_TRACE(TestSupport::SpecialName(kind));
        TestSupport::SpecialFile special(kind, dir.path / "other.jsonl", 0);
        failedBefore = Storage::failedWrites();
        try {
            Storage::AppendText(special.path(), "{}\n");
            ADD_FAILURE() << "appended";
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(special.path().string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(Storage::failedWrites(), failedBefore + 1);
    }
}
