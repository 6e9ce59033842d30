#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include "engine/core/Application.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
fs::path DefaultDataDir() {
    const std::string& product = Application::productName();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / product;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / product;
    return fs::current_path() / (product + "-data");
}

struct State {
    std::mutex mutex;  // guards dataDir: worker threads read it too
    std::optional<fs::path> dataDir;
    std::function<void(const fs::path&)> beforeRename;
};
State& S() {
    static State s;
    return s;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
    throw std::system_error(err, std::generic_category(), what + " " + path.string());
}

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

fs::path Storage::TempPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

void Storage::WriteAllBytes(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) Fail("cannot create folder for", path, ec.value());
    }
    fs::path temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", temp, errno);
    try {
        WriteWhole(fd, bytes, temp);
        if (::close(fd) != 0) {
            fd = -1;
            Fail("cannot close", temp, errno);
        }
        fd = -1;
        if (S().beforeRename) S().beforeRename(temp);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        fs::remove(temp, ec);
        throw;
    }
    SyncFolder(path.parent_path());
}

bool Storage::Delete(const fs::path& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

void Storage::SetBeforeRenameHook(std::function<void(const fs::path&)> hook) {
    S().beforeRename = std::move(hook);
}

}  // namespace Engine
