#pragma once
// The application's persistent data folder and whole-file access below it.
//
// The folder is $XDG_DATA_HOME/<product> (or ~/.local/share/<product>), overridable with SetDataDir
// (the --data-dir option, tests). Every write is atomic: the bytes go to a temporary file beside
// the target, named for this process and this write alone, are flushed to the disk, and the
// temporary file is renamed over the target, so a crash or power loss leaves either the old file
// or the new one, never a truncated mix, and two instances never write through the same file.
// Failures to write raise std::system_error naming the path. The data folder may be read and set
// from any thread; the file operations belong to the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Engine {

class Storage {
public:
    using Bytes = std::vector<uint8_t>;

    // The persistent data folder (not created here). Any thread.
    static std::filesystem::path dataDir();
    // An empty path goes back to the default folder.
    static void SetDataDir(std::filesystem::path dir);

    // All bytes of the file, or none when it is missing or cannot be read. Never throws.
    static std::optional<Bytes> ReadAllBytes(const std::filesystem::path& path);
    // The same, telling the two apart: none with `error` clear when there is no such file, none
    // with `error` set when one exists but cannot be read (no permission, a folder, a read error).
    static std::optional<Bytes> ReadAllBytes(const std::filesystem::path& path, std::error_code& error);
    // Replaces the file whole, atomically; creates missing parent folders.
    static void WriteAllBytes(const std::filesystem::path& path, const Bytes& bytes);
    // Deletes the file if it exists; answers whether one was deleted.
    static bool Delete(const std::filesystem::path& path);

    // A new temporary name for a write of `path`: "<path>.<process id>-<count>.tmp".
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);

    // Takes the data folder for this process (a lock on kInstanceLockName inside it, held until
    // the process ends or claims another folder). Answers false, with a warning in the log, when
    // another instance of the game holds it. Any thread.
    static bool ClaimDataDir();
    static const char* const kInstanceLockName;
    // Called after the temporary file is complete and before the rename. Tests throw from it to
    // stand for a crash between the two; the failed write then leaves the old file untouched.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace Engine
