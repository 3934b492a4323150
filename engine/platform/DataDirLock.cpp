#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace talon {

DataDirLock::~DataDirLock() { Release(); }

// flock rather than fcntl locks: it belongs to the open file, so it is not lost when some
// other part of the process opens and closes the same file, and the kernel drops it when
// the process dies, however it dies (no stale lock to clean up after a crash or kill -9).
DataDirLock::State DataDirLock::Acquire(const std::filesystem::path& directory) {
    Release();
    problem_.clear();
    const std::filesystem::path file = directory / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        problem_ = file.string() + ": " + std::strerror(errno);
        return State::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return State::HeldElsewhere;
        problem_ = file.string() + ": " + std::strerror(error);
        return State::Unavailable;
    }
    fd_ = fd;
    return State::Held;
}

void DataDirLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file lets the lock go
    fd_ = -1;
}

}  // namespace talon
