#pragma once
// The application's persistent data folder and whole-file access below it.
//
// The folder is $XDG_DATA_HOME/<product> (or ~/.local/share/<product>), overridable with SetDataDir
// (the --data-dir option, tests). Every write is atomic: the bytes go to a temporary file beside
// the target, named for this process and this write alone, are flushed to the disk, and the
// temporary file is renamed over the target, so a crash or power loss leaves either the old file
// or the new one, never a truncated mix. Failures to write raise std::system_error naming the
// path, and every failed write of the run is counted (failedWrites). Reads go through OutsideFile.
//
// One live instance of the game writes into a data folder: ClaimDataDir takes it, and a folder
// another live instance holds is refused to every write of this process. The data folder may be
// read and set from any thread; the file operations belong to the main thread, except
// AppendText, which any thread may call.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include "engine/core/content/OutsideFile.h"

namespace Engine {

class Storage {
public:
    using Bytes = std::vector<uint8_t>;

    // The persistent data folder (not created here). Any thread.
    static std::filesystem::path dataDir();
    // An empty path goes back to the default folder.
    static void SetDataDir(std::filesystem::path dir);

    // Files of the data folder are small (a block, the preferences); a larger one is refused.
    static constexpr std::size_t kMaxReadBytes = 4 * 1024 * 1024;

    // The file read as every outside file is (OutsideFile: a regular file of at most
    // kMaxReadBytes), telling a missing file from one that exists but cannot be read (no
    // permission, a folder, a FIFO or device, too large, a read error). Never throws.
    static OutsideFile::Contents<Bytes> Read(const std::filesystem::path& path);
    // Its bytes, or none when it is missing or cannot be read.
    static std::optional<Bytes> ReadAllBytes(const std::filesystem::path& path);
    // The same, with `error` set when the file exists but cannot be read.
    static std::optional<Bytes> ReadAllBytes(const std::filesystem::path& path, std::error_code& error);
    // Replaces the file whole, atomically; creates missing parent folders.
    static void WriteAllBytes(const std::filesystem::path& path, const Bytes& bytes);
    // Appends `text` to a regular file (created, with its folders, when missing), starting on a
    // new line when the file does not end with one (a record cut short by an earlier failure or
    // crash). Every byte written is checked. Not atomic: for traces, not for saves. Any thread.
    static void AppendText(const std::filesystem::path& path, std::string_view text);
    // Moves a damaged file out of the way, to "<path>.damaged" (or ".damaged-2", ... when that
    // name is taken), so that the next save does not write over it; answers the new path, or
    // raises std::system_error when it cannot be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& path);
    // Deletes the file if it exists; answers whether one was deleted.
    static bool Delete(const std::filesystem::path& path);

    // A new temporary name for a write of `path`: "<path>.<process id>-<count>.tmp".
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);

    // Writes that failed in this run: raised by WriteAllBytes or AppendText, or refused by a
    // caller that noted it with NoteFailedWrite. Any thread.
    static int failedWrites();
    static void NoteFailedWrite();

    // Takes the data folder for this process (a lock on kInstanceLockName inside it, held until
    // the process ends or claims another folder) and removes the temporary files that writes of
    // processes no longer running left in it. Answers false, with a warning naming the folder
    // and the other process, when another live instance holds it: from then on every write into
    // that folder is refused. Any thread.
    static bool ClaimDataDir();
    static const char* const kInstanceLockName;
    // Called after the temporary file is complete and before the rename. Tests throw from it to
    // stand for a crash between the two; the failed write then leaves the old file untouched.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
    // Called on the main thread after each write that completed (the file replaced) and each
    // delete that removed a file: the browser copies its file system to its own storage then.
    static void SetAfterChangeHook(std::function<void(const std::filesystem::path& path)> hook);
};

}  // namespace Engine
