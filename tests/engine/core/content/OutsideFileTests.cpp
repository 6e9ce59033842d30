#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "engine/core/content/OutsideFile.h"
#include "tests/support/SpecialFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::OutsideFile::ReadText;
using TestSupport::Special;

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("pawlo-outside-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void Write(const fs::path& p, const std::string& text) {
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// What stands in a file's place is refused before it is read, with a message naming it; a FIFO
// neither blocks the open nor is read, /dev/zero is not read without end.
TEST(OutsideFile, RefusesWhatIsNotARegularFileOrIsPastTheCap) {
    Folder dir;
    for (Special kind : TestSupport::AllSpecials()) {
        SCOPED_TRACE(TestSupport::SpecialName(kind));
        TestSupport::SpecialFile special(kind, dir.path / "data.json", 1024);
        auto read = ReadText(special.path(), 1024);
        EXPECT_TRUE(read.failed());
        EXPECT_TRUE(read.data.empty());
        EXPECT_NE(read.message.find(special.path().string()), std::string::npos) << read.message;
        EXPECT_TRUE(read.error);
    }
}

TEST(OutsideFile, ReadsARegularFileUpToItsCapAndTellsAMissingOne) {
    Folder dir;
    Write(dir.path / "exact", std::string(100, 'x'));
    auto exact = ReadText(dir.path / "exact", 100);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact.data, std::string(100, 'x'));
    auto over = ReadText(dir.path / "exact", 99);
    EXPECT_EQ(over.error, std::errc::file_too_large);
    EXPECT_NE(over.message.find("larger than 99 bytes"), std::string::npos) << over.message;

    Write(dir.path / "empty", "");
    auto empty = ReadText(dir.path / "empty", 10);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.data.empty());

    EXPECT_TRUE(ReadText(dir.path / "missing", 10).missing());
    EXPECT_TRUE(ReadText(dir.path / "exact" / "below", 10).missing());
    EXPECT_FALSE(ReadText(dir.path / "missing", 10).error);
}

// A file that says it is empty but reads on (as /proc files do) is still held to the cap, and a
// read error is a failure, not the end of the file.
TEST(OutsideFile, HoldsAFileThatReadsMoreThanItsSizeToTheCap) {
    auto status = ReadText("/proc/self/status", 16);
    EXPECT_EQ(status.error, std::errc::file_too_large) << status.message;
    auto mem = ReadText("/proc/self/mem", 1 << 20);  // address 0 is not mapped: an I/O error
    EXPECT_TRUE(mem.failed());
    EXPECT_TRUE(mem.error);
}

}  // namespace
