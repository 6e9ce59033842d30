#pragma once
// Owns a POSIX file descriptor and closes it when it goes; Close() closes it at once, so that an
// error of the close itself (a late write error on some file systems) can be seen. Any thread.
#include <unistd.h>

namespace Engine {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

}  // namespace Engine
