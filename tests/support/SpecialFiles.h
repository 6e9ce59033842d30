#pragma once
// Things that stand where a reader expects a file: a FIFO, /dev/zero, a folder, a file past a
// size cap. Each is made at a path by Place; readers must refuse them without hanging and without
// reading without end.
//
// The FIFO has a writer thread that offers it a little text and then closes, so a reader that
// opens it as a file gets that text back instead of hanging the test: the test then fails on
// what it read, not on a time-out. A reader that refuses the FIFO leaves the writer waiting for a
// reader; the destructor lets it go, through a handle on the FIFO itself, so that also a reader
// that wrongly replaced or removed the FIFO ends the test by failing, not by hanging.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

enum class Special { Fifo, DevZero, Folder, Oversized };

inline const char* SpecialName(Special kind) {
    switch (kind) {
        case Special::Fifo:
            return "fifo";
        case Special::DevZero:
            return "dev_zero";
        case Special::Folder:
            return "folder";
        case Special::Oversized:
            break;
    }
    return "oversized";
}

// /dev/zero last: a reader that reads it without end hangs there, after the others have failed.
inline std::vector<Special> AllSpecials() {
    return {Special::Folder, Special::Oversized, Special::Fifo, Special::DevZero};
}

class SpecialFile {
public:
    // `cap`: the reader's size cap; an Oversized file is a sparse file one byte past it, holding
    // `text` at its start. The FIFO's writer offers `text`.
    SpecialFile(Special kind, std::filesystem::path path, std::size_t cap, std::string text = "{}")
        : path_(std::move(path)) {
        std::filesystem::create_directories(path_.parent_path());
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        switch (kind) {
            case Special::Fifo:
                ::signal(SIGPIPE, SIG_IGN);
                ::mkfifo(path_.c_str(), 0644);
                fifo_ = ::open(path_.c_str(), O_PATH | O_CLOEXEC);  // neither reads nor writes
                writer_ = std::make_unique<std::thread>([p = path_, text] {
                    int fd = ::open(p.c_str(), O_WRONLY);
                    if (fd < 0) return;
                    (void)!::write(fd, text.data(), text.size());
                    ::close(fd);
                });
                break;
            case Special::DevZero:
                std::filesystem::create_symlink("/dev/zero", path_);
                break;
            case Special::Folder:
                std::filesystem::create_directories(path_);
                break;
            case Special::Oversized: {
                int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                (void)!::write(fd, text.data(), text.size());
                (void)!::ftruncate(fd, static_cast<off_t>(cap + 1));
                ::close(fd);
                break;
            }
        }
    }
    ~SpecialFile() {
        if (writer_) {
            // A writer still waiting for a reader is let go by one that reads nothing.
            std::string self = "/proc/self/fd/" + std::to_string(fifo_);
            int fd = ::open(self.c_str(), O_RDONLY | O_NONBLOCK);
            writer_->join();
            if (fd >= 0) ::close(fd);
            ::close(fifo_);
        }
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SpecialFile(const SpecialFile&) = delete;
    SpecialFile& operator=(const SpecialFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fifo_ = -1;
    std::unique_ptr<std::thread> writer_;
};

}  // namespace TestSupport
