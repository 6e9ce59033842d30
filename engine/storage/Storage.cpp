#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <signal.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include "engine/core/content/FileDescriptor.h"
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
    std::function<void(const fs::path&)> afterChange;
    fs::path claimed;  // the folder this process holds the instance lock of
    int claimFd = -1;
    std::vector<fs::path> heldElsewhere;  // folders another live instance holds: never written
    std::atomic<int> failedWrites{0};
};
State& S() {
    static State s;
    return s;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
    throw std::system_error(err, std::generic_category(), what + " " + path.string());
}

// Paths compare as written once made absolute and normal, so "dir/./x" is inside "dir".
fs::path Normal(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

bool Inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing separator of "dir/"
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

void RefuseIfHeldElsewhere(const fs::path& path) {
    State& s = S();
    fs::path normal = Normal(path);
    std::lock_guard lock(s.mutex);
    for (const fs::path& folder : s.heldElsewhere)
        if (Inside(normal, folder))
            throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                                    "not written: " + folder.string() +
                                        " is in use by another instance of the game: " + path.string());
}

// Counts the failure of `write` (which raises) among the run's failed writes.
template <class Write>
void Counted(Write&& write) {
    try {
        write();
    } catch (...) {
        ++S().failedWrites;
        throw;
    }
}

void WriteAll(int fd, const uint8_t* data, size_t size, const fs::path& path) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

void WriteWhole(int fd, const Storage::Bytes& bytes, const fs::path& path) {
    WriteAll(fd, bytes.data(), bytes.size(), path);
    if (::fsync(fd) != 0) Fail("cannot flush", path, errno);
}

void CreateParentOf(const fs::path& path) {
    if (!path.has_parent_path()) return;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) Fail("cannot create folder for", path, ec.value());
}

// "<name>.<pid>-<count>.tmp" names a temporary file of process <pid>; answers that pid or 0.
pid_t WriterOfTemp(const std::string& name) {
    const std::string suffix = ".tmp";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string stem = name.substr(0, name.size() - suffix.size());
    size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    if (dot == std::string::npos || dash == std::string::npos || dash < dot + 2 || dash + 1 == stem.size())
        return 0;
    auto digits = [](const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; };
    std::string pid = stem.substr(dot + 1, dash - dot - 1), count = stem.substr(dash + 1);
    if (!digits(pid) || !digits(count) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::stol(pid));
}

bool Running(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

// Temporary files of writes whose process was killed before the rename; a process id taken
// again since by a live process keeps its files, which is the safe side.
void RemoveDeadTemporaries(const fs::path& folder) {
    std::error_code ec;
    auto options = fs::directory_options::skip_permission_denied;
    for (auto it = fs::recursive_directory_iterator(folder, options, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it.depth() >= 2) it.disable_recursion_pending();  // the folder and the blocks' folder
        if (!it->is_regular_file(ec)) continue;
        pid_t pid = WriterOfTemp(it->path().filename().string());
        if (pid <= 0 || Running(pid)) continue;
        std::error_code removed;
        if (fs::remove(it->path(), removed))
            Debug::Log("Storage: removed " + it->path().string() + ", left by a write that was cut short");
    }
}

// The process id the holder of a lock file wrote into it, as text ("" when it cannot be read).
std::string HolderOf(const fs::path& lockFile) {
    auto read = OutsideFile::ReadText(lockFile, 32);
    if (!read) return "";
    std::string pid = read.data.substr(0, read.data.find('\n'));
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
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

OutsideFile::Contents<Storage::Bytes> Storage::Read(const fs::path& path) {
    return OutsideFile::ReadBytes(path, kMaxReadBytes);
}

std::optional<Storage::Bytes> Storage::ReadAllBytes(const fs::path& path) {
    std::error_code ignored;
    return ReadAllBytes(path, ignored);
}

std::optional<Storage::Bytes> Storage::ReadAllBytes(const fs::path& path, std::error_code& error) {
    auto read = Read(path);
    error = read.error;
    if (!read) return std::nullopt;
    return std::move(read.data);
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
    Counted([&] {
        RefuseIfHeldElsewhere(path);
        CreateParentOf(path);
        fs::path temp;
        int fd = -1;
        // A name left behind by a crashed process of the same id is passed over, never reused.
        for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
            temp = TempPathFor(path);
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) Fail("cannot create", temp, errno);
        FileDescriptor file(fd);
        try {
            WriteWhole(file.get(), bytes, temp);
            if (file.Close() != 0) Fail("cannot close", temp, errno);
            if (S().beforeRename) S().beforeRename(temp);
            if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
        } catch (...) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw;
        }
        SyncFolder(path.parent_path());
    });
    if (S().afterChange) S().afterChange(path);
}

void Storage::AppendText(const fs::path& path, std::string_view text) {
    Counted([&] {
        RefuseIfHeldElsewhere(path);
        CreateParentOf(path);
        // Read too, for its last byte; non-blocking, so a FIFO in the file's place cannot hold the open.
        FileDescriptor file(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
        if (file.get() < 0) Fail(errno == ENXIO ? "cannot append to a FIFO:" : "cannot append to", path, errno);
        struct stat info {};
        if (::fstat(file.get(), &info) != 0) Fail("cannot append to", path, errno);
        if (!S_ISREG(info.st_mode))
            throw std::system_error(std::make_error_code(std::errc::not_supported),
                                    "cannot append to " + path.string() + ": it is not a regular file");
        char last = '\n';
        if (info.st_size > 0 && ::pread(file.get(), &last, 1, info.st_size - 1) != 1) last = '\n';
        if (last != '\n') WriteAll(file.get(), reinterpret_cast<const uint8_t*>("\n"), 1, path);
        WriteAll(file.get(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), path);
        if (file.Close() != 0) Fail("cannot append to", path, errno);
    });
}

fs::path Storage::SetAside(const fs::path& path) {
    RefuseIfHeldElsewhere(path);
    for (int n = 1; n <= 100; ++n) {
        fs::path target = path;
        target += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
        if (::rename(path.c_str(), target.c_str()) != 0) Fail("cannot move aside", path, errno);
        SyncFolder(path.parent_path());
        return target;
    }
    Fail("cannot move aside (every .damaged name is taken)", path, EEXIST);
}

int Storage::failedWrites() { return S().failedWrites.load(); }

void Storage::NoteFailedWrite() { ++S().failedWrites; }

const char* const Storage::kInstanceLockName = ".instance-lock";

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
    fs::create_directories(folder, ec);
    const fs::path lockFile = folder / kInstanceLockName;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Nothing to tell the other instances by; the saves themselves report what fails.
        Debug::LogWarning("Storage: cannot open " + lockFile.string() + " to claim the data folder");
        return true;
    }
    // The lock goes with the process, so a crashed instance leaves the folder free.
    const fs::path normal = Normal(folder);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        std::string holder = HolderOf(lockFile);
        if (std::find(s.heldElsewhere.begin(), s.heldElsewhere.end(), normal) == s.heldElsewhere.end())
            s.heldElsewhere.push_back(normal);
        Debug::LogWarning("Storage: the data folder " + folder.string() + " is in use by another instance of the game" +
                          (holder.empty() ? std::string() : " (process " + holder + ")") +
                          "; this one writes nothing into it");
        return false;
    }
    s.heldElsewhere.erase(std::remove(s.heldElsewhere.begin(), s.heldElsewhere.end(), normal), s.heldElsewhere.end());
    s.claimFd = fd;
    s.claimed = folder;
    // Tells a second instance who holds the folder.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    RemoveDeadTemporaries(folder);
    return true;
}

bool Storage::Delete(const fs::path& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (removed && S().afterChange) S().afterChange(path);
    return removed;
}

void Storage::SetBeforeRenameHook(std::function<void(const fs::path&)> hook) {
    S().beforeRename = std::move(hook);
}

void Storage::SetAfterChangeHook(std::function<void(const fs::path&)> hook) {
    S().afterChange = std::move(hook);
}

}  // namespace Engine
