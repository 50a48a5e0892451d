// The single-instance lock: one running game per user session. The lock is an flock on a
// file in the user's runtime folder, held for the process's life and dropped by the kernel
// when the process ends in any way, so a crashed game leaves no stale lock.
#pragma once

#include <filesystem>

namespace platform {

/// $XDG_RUNTIME_DIR/DVPC.lock when XDG_RUNTIME_DIR is absolute, else /tmp/DVPC-<uid>.lock.
std::filesystem::path instanceLockPath();

/// One hold on the lock file. Destroying it (or release) lets the next instance in.
class SingleInstance {
public:
    enum class Result {
        Acquired,       ///< this process holds the lock
        AlreadyRunning, ///< another process holds it
        Unavailable,    ///< the lock file cannot be used (a symlink, a fifo, another user's, ...)
    };

    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() { release(); }

    /// Opens `lockFile` (O_NOFOLLOW, O_CLOEXEC, mode 0600) and takes its lock without waiting;
    /// anything but a regular file owned by this user is Unavailable.
    Result acquire(const std::filesystem::path& lockFile);

    /// Drops the lock (nothing when none is held).
    void release();

    /// True while this object holds the lock.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace platform
