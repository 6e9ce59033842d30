#pragma once
// The one way to read a file that comes from outside the program: save files, the preference
// store, the services' settings, content, recorded plays, sounds. Only a regular file is read: a
// FIFO, a device such as /dev/zero, a folder or a socket is refused before a byte is read (the
// file is opened without blocking, so a FIFO with no writer cannot hang the open either). No more
// than the caller's cap is read, whatever size the file claims or grows to meanwhile. A refused
// or failed read carries one message naming the file (escaped for the log), ready to be prefixed
// with the reader's name. Never throws but for memory; any thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace Engine::OutsideFile {

enum class Status {
    Read,     // `data` holds the whole file
    Missing,  // no such file (nor a folder on its way)
    Failed,   // it exists but was refused or could not be read: see `error` and `message`
};

template <class Buffer>
struct Contents {
    Status status = Status::Missing;
    Buffer data;
    // Failed only: is_a_directory, not_supported (another special file), file_too_large (past
    // the cap), or the system's own error (permission denied, an I/O error).
    std::error_code error;
    std::string message;  // Failed only: "<path> <why>", e.g. "/x/y is a FIFO, not a regular file"

    explicit operator bool() const { return status == Status::Read; }
    bool missing() const { return status == Status::Missing; }
    bool failed() const { return status == Status::Failed; }
};

Contents<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes);
Contents<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::size_t maxBytes);

// "4 MiB", "512 KiB", "100 bytes": how the caps read in messages.
std::string SizeText(std::size_t bytes);

}  // namespace Engine::OutsideFile
