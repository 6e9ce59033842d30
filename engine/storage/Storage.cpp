/*
 * Resolves the persistent data folder, claims it for this process and reads or replaces whole
 * files. The folder and the claim share one mutex, while file contents are handled outside it. A
 * write passes through a fixed sequence of exclusive temporary file, flush, close, rename and
 * folder flush, and each step relies on the one before it. Failures before the rename remove the
 * temporary file and reach the caller as exceptions.
 */
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Application.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// An environment variable that is set but empty counts as unset. With neither usable, the folder
// lies in the current directory, for example "Demo-data" for a product named "Demo".
fs::path DefaultDataDir() {
    const std::string& product = Application::productName();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / product;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / product;
    return fs::current_path() / (product + "-data");
}

struct State {
    std::mutex mutex;  // guards dataDir and the claim: worker threads read the folder too
    std::optional<fs::path> dataDir;
    std::function<void(const fs::path&)> beforeRename;
    fs::path claimed;  // the folder this process holds the instance lock of
    // The open descriptor is what keeps the lock; -1 means no folder is claimed.
    int claimFd = -1;
};
State& S() {
    static State s;
    return s;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
    throw std::system_error(err, std::generic_category(), what + " " + path.string());
}

// write may take fewer bytes than asked: if 4 of 10 go out, done becomes 4 and the next call
// offers the remaining 6. An interrupted call is repeated from the same position.
void WriteWhole(int fd, const Storage::Bytes& bytes, const fs::path& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) Fail("cannot flush", path, errno);
}

// Makes the rename itself durable; a folder that cannot be opened is no reason to fail the save.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

fs::path Storage::dataDir() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The default is resolved once and kept, so later changes to the environment have no effect
    // until SetDataDir is given an empty path.
    if (!s.dataDir) s.dataDir = DefaultDataDir();
    return *s.dataDir;
}

void Storage::SetDataDir(fs::path dir) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (dir.empty())
        s.dataDir.reset();
    else
        s.dataDir = std::move(dir);
}

std::optional<Storage::Bytes> Storage::ReadAllBytes(const fs::path& path) {
    std::error_code ignored;
    return ReadAllBytes(path, ignored);
}

std::optional<Storage::Bytes> Storage::ReadAllBytes(const fs::path& path, std::error_code& error) {
    error.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a path that runs through something that is not a folder, leaves the
        // error clear and counts as "no such file".
        if (errno != ENOENT && errno != ENOTDIR) error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    Bytes bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error.assign(errno, std::generic_category());
    } else if (S_ISDIR(info.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else {
        // The size is only a hint for the allocation; the loop reads until end of file, so a file
        // that grew meanwhile is still read to its end.
        if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
        uint8_t chunk[16384];
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error.assign(errno, std::generic_category());
                break;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    }
    ::close(fd);
    // Bytes gathered before a read error are dropped, so a caller never gets a partial file.
    if (error) return std::nullopt;
    return bytes;
}

fs::path Storage::TempPathFor(const fs::path& path) {
    // The process id keeps two instances apart, the count two writes of one instance.
    static std::atomic<unsigned> writes{0};
    fs::path temp = path;
    // += appends to the name itself without a separator, so the file stays in the target's folder,
    // where rename can replace the target atomically. Process 4321 writing "a.dat" first gets
    // "a.dat.4321-0.tmp".
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1)) + ".tmp";
    return temp;
}

void Storage::WriteAllBytes(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) Fail("cannot create folder for", path, ec.value());
    }
    fs::path temp;
    int fd = -1;
    // A name left behind by a crashed process of the same id is passed over, never reused.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = TempPathFor(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already taken is worth another attempt; for other errors, errno must reach
        // Fail unchanged.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) Fail("cannot create", temp, errno);
    try {
        WriteWhole(fd, bytes, temp);
        if (::close(fd) != 0) {
            // The descriptor must not be closed again after a failed close, as its number may
            // already belong to another file.
            fd = -1;
            Fail("cannot close", temp, errno);
        }
        fd = -1;
        // Runs inside the try block, so a throwing hook takes the same cleanup path as a real
        // failure.
        if (S().beforeRename) S().beforeRename(temp);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        // The error_code form does not throw for a file it cannot remove, so the original
        // exception is the one passed on.
        fs::remove(temp, ec);
        throw;
    }
    SyncFolder(path.parent_path());
}

const char* const Storage::kInstanceLockName = ".instance-lock";

// Claiming the folder already held keeps the existing lock. Claiming another one releases the old
// lock first, so if the new claim fails this process holds none.
bool Storage::ClaimDataDir() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.dataDir) s.dataDir = DefaultDataDir();
    const fs::path folder = *s.dataDir;
    if (s.claimFd >= 0 && s.claimed == folder) return true;
    if (s.claimFd >= 0) ::close(s.claimFd);
    s.claimFd = -1;
    s.claimed.clear();
    std::error_code ec;
    // The result is not checked here, because a folder that could not be created makes the open
    // below fail.
    fs::create_directories(folder, ec);
    const fs::path lockFile = folder / kInstanceLockName;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Nothing to tell the other instances by; the saves themselves report what fails.
        Debug::LogWarning("Storage: cannot open " + lockFile.string() + " to claim the data folder");
        return true;
    }
    // The lock goes with the process, so a crashed instance leaves the folder free.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        Debug::LogWarning("Storage: the data folder " + folder.string() +
                          " is in use by another instance of the game; each saves over the other's progress");
        return false;
    }
    s.claimFd = fd;
    s.claimed = folder;
    return true;
}

// Answers false both for a missing file and for one that could not be removed.
bool Storage::Delete(const fs::path& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

void Storage::SetBeforeRenameHook(std::function<void(const fs::path&)> hook) {
    S().beforeRename = std::move(hook);
}

}  // namespace Engine
