#include "engine/platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

std::filesystem::path instanceLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::filesystem::path(runtime) / "DVPC.lock";
    return "/tmp/DVPC-" + std::to_string(getuid()) + ".lock";
}

SingleInstance::Result SingleInstance::acquire(const std::filesystem::path& lockFile) {
    release();
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return Result::Unavailable;
    // Only our own plain file counts: a file someone else made in a shared folder, or a fifo
    // or device there, could otherwise hold every later start off as "already running".
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::AlreadyRunning : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void SingleInstance::release() {
    if (fd_ < 0) return;
    // Closing the only descriptor of the open file drops the lock.
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
