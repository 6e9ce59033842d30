/*
 * Reads a whole regular file into memory, up to a cap given by the caller. The text and byte
 * versions share one template, which opens the path, examines the open descriptor, and reads until
 * the end of the file. Failures pass through one helper that drops the data and composes the
 * message, while a missing file returns early with the default status and no message.
 */
#include "engine/core/content/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include "engine/core/content/FileDescriptor.h"
#include "engine/core/logging/LogText.h"

namespace Engine::OutsideFile {

namespace {
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

template <class Buffer>
Contents<Buffer> Fail(Contents<Buffer> out, const std::filesystem::path& path, std::error_code error,
                      const std::string& why) {
    out.status = Status::Failed;
    out.data.clear();
    out.error = error;
    out.message = LogText::Escaped(path.string()) + " " + why;
    return out;
}

template <class Buffer>
Contents<Buffer> ReadCapped(const std::filesystem::path& path, std::size_t maxBytes) {
    Contents<Buffer> out;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // errno is saved at once, before another call can change it.
        int err = errno;
        // The result still has its initial status, Missing. ENOTDIR means that a part of the path
        // before the last is not a folder.
        if (err == ENOENT || err == ENOTDIR) return out;
        std::error_code ec(err, std::generic_category());
        return Fail(std::move(out), path, ec, "cannot be read (" + ec.message() + ")");
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file examined is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        std::error_code ec(errno, std::generic_category());
        return Fail(std::move(out), path, ec, "cannot be read (" + ec.message() + ")");
    }
    if (S_ISDIR(info.st_mode))
        return Fail(std::move(out), path, std::make_error_code(std::errc::is_a_directory),
                    "is a folder, not a file");
    if (!S_ISREG(info.st_mode))
        return Fail(std::move(out), path, std::make_error_code(std::errc::not_supported),
                    std::string("is ") + KindOf(info.st_mode) + ", not a regular file; it is not read");
    const std::string tooLarge = "is larger than " + SizeText(maxBytes) + "; it is not read";
    if (info.st_size < 0 || static_cast<uintmax_t>(info.st_size) > maxBytes)
        return Fail(std::move(out), path, std::make_error_code(std::errc::file_too_large), tooLarge);
    // One byte beyond the cap tells a file that grew past it since fstat.
    out.data.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // A full buffer must grow before the next read: a read of zero bytes returns 0 and would
        // pass for the end of the file. A 100-byte file gets 101 bytes, so it normally ends
        // without growing. If it fills all 101 under a cap of 150, the buffer grows to min(151,
        // 4298) = 151, and filling that too means the file is too large.
        if (done == out.data.size()) {
            if (done > maxBytes)
                return Fail(std::move(out), path, std::make_error_code(std::errc::file_too_large), tooLarge);
            out.data.resize(std::min(maxBytes + 1, done * 2 + 4096));
        }
        ssize_t n = ::read(fd.get(), out.data.data() + done, out.data.size() - done);
        // A signal interrupted the read before any byte arrived; it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::error_code ec(errno, std::generic_category());
            return Fail(std::move(out), path, ec, "cannot be read (" + ec.message() + ")");
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes)
        return Fail(std::move(out), path, std::make_error_code(std::errc::file_too_large), tooLarge);
    // Cuts the spare room, and also fits a file that shrank since fstat.
    out.data.resize(done);
    out.status = Status::Read;
    return out;
}
}  // namespace

Contents<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes) {
    return ReadCapped<std::string>(path, maxBytes);
}

Contents<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    return ReadCapped<std::vector<uint8_t>>(path, maxBytes);
}

// Uses a larger unit only when it divides evenly, so the text is exact: 4194304 gives "4 MiB",
// 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace Engine::OutsideFile
