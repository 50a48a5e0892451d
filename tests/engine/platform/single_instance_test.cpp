/*
 * Takes and releases the instance lock on real files in a temporary folder, from two objects in
 * one process and from a forked child. A lock must have one holder at a time, vanish with its
 * process, and be refused on a symlink, a fifo or another user's file. The last test checks how
 * the lock's path follows from the environment.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/single_instance.h"

namespace fs = std::filesystem;
using platform::SingleInstance;

namespace {

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/dvlock-XXXXXX";
        // mkdtemp writes the final name into the array, so the folder is read from it after the
        // call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        lock = folder / "DVPC.lock";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    fs::path lock;
};

} // namespace

TEST_F(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    SingleInstance first, second;
    EXPECT_EQ(first.acquire(lock), SingleInstance::Result::Acquired);
    // Both objects live in one process, so the lock has to belong to the open file; a lock owned
    // by the process would let the second one in.
    EXPECT_EQ(second.acquire(lock), SingleInstance::Result::AlreadyRunning);
    EXPECT_FALSE(second.held());
    EXPECT_EQ((fs::status(lock).permissions() & fs::perms::all), fs::perms::owner_read | fs::perms::owner_write);
    first.release();
    EXPECT_EQ(second.acquire(lock), SingleInstance::Result::Acquired);
}

TEST_F(InstanceLock, AKilledHolderLeavesNoStaleLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance held;
        const char ok = held.acquire(lock) == SingleInstance::Result::Acquired ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        // The child must keep the lock and never return into the test runner; pause comes back
        // after a handled signal, hence the loop.
        for (;;) pause();
    }
    char ok = 0;
    // Blocks until the child has tried for the lock, so the attempt below cannot come first.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    SingleInstance mine;
    EXPECT_EQ(mine.acquire(lock), SingleInstance::Result::AlreadyRunning);
    // SIGKILL cannot be caught, so no destructor or release runs in the child.
    kill(child, SIGKILL);
    // Once the child is reaped its descriptors are closed, so the second acquire does not race
    // with its exit.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(fs::exists(lock)); // the file stays; only its lock went with the process
    EXPECT_EQ(mine.acquire(lock), SingleInstance::Result::Acquired);
}

TEST_F(InstanceLock, SymlinkIsNotFollowed) {
    const fs::path target = folder / "elsewhere";
    fs::create_symlink(target, lock);
    SingleInstance s;
    EXPECT_EQ(s.acquire(lock), SingleInstance::Result::Unavailable);
    // Opening through the dangling link with creation allowed would have made this file.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(InstanceLock, OnlyOurOwnPlainFileIsALock) {
    // A fifo at the lock's place (as anybody may leave in /tmp) is no lock.
    ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0);
    SingleInstance s;
    EXPECT_EQ(s.acquire(lock), SingleInstance::Result::Unavailable);
    EXPECT_FALSE(s.held());
    fs::remove(lock);

    // Nor is a file of another user, which that user could hold locked for ever.
    SingleInstance other;
    ASSERT_EQ(other.acquire(lock), SingleInstance::Result::Acquired);
    other.release();
    // Giving a file away needs privileges, so an ordinary user's run skips the last check. The
    // group id of -1 leaves the group unchanged.
    if (chown(lock.c_str(), getuid() + 4242, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "cannot give the file to another user here";
    }
    EXPECT_EQ(s.acquire(lock), SingleInstance::Result::Unavailable);
}

TEST(InstanceLockPath, RuntimeFolderOrTmp) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv; afterwards saved
    // serves just as a was-it-set flag.
    const std::string keep = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/77", 1);
    EXPECT_EQ(platform::instanceLockPath(), fs::path("/run/user/77/DVPC.lock"));
    // A relative folder is treated like an unset one: the path falls back to /tmp, with the user
    // id in the name to keep users apart.
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    EXPECT_EQ(platform::instanceLockPath(), fs::path("/tmp/DVPC-" + std::to_string(getuid()) + ".lock"));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::instanceLockPath(), fs::path("/tmp/DVPC-" + std::to_string(getuid()) + ".lock"));
    if (saved) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}
