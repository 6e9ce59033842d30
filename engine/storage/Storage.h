#pragma once
// The application's persistent data folder and whole-file access below it.
//
// The folder is $XDG_DATA_HOME/<product> (or ~/.local/share/<product>), overridable with SetDataDir
// (the --data-dir option, tests). Every write is atomic: the bytes go to a temporary file beside
// the target, are flushed to the disk, and the temporary file is renamed over the target, so a
// crash or power loss leaves either the old file or the new one, never a truncated mix.
// Failures to write raise std::system_error naming the path. The data folder may be read and set
// from any thread; the file operations belong to the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Storage {
public:
    using Bytes = std::vector<uint8_t>;

    // The persistent data folder (not created here). Any thread.
    static std::filesystem::path dataDir();
    // An empty path goes back to the default folder.
    static void SetDataDir(std::filesystem::path dir);

    // All bytes of the file, or none when it is missing or cannot be read.
    static std::optional<Bytes> ReadAllBytes(const std::filesystem::path& path);
    // Replaces the file whole, atomically; creates missing parent folders.
    static void WriteAllBytes(const std::filesystem::path& path, const Bytes& bytes);
    // Deletes the file if it exists; answers whether one was deleted.
    static bool Delete(const std::filesystem::path& path);

    // The temporary file a write of `path` goes through.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
    // Called after the temporary file is complete and before the rename. Tests throw from it to
    // stand for a crash between the two; the failed write then leaves the old file untouched.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace Engine
