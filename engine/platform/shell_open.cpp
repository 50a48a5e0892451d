/*
 * Passes a string that clears a first-character check to the installed opener, or else to one that
 * spawns xdg-open and returns without waiting for it.
 */
#include "engine/platform/shell_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <thread>

extern char** environ;

namespace platform {

namespace {

class XdgOpen final : public ShellOpener {
public:
    bool open(const std::string& target) override {
        std::string program = "xdg-open";
        std::string argument = target;
        // posix_spawnp takes non-const char pointers, hence the local string copies; the null ends
        // the list.
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t pid = 0;
        // The result is an error number, with 0 for success; it tells whether the process started,
        // not whether the target opened.
        const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
        if (rc != 0) {
            std::printf("Can't open: %s\n", target.c_str());
            return false;
        }
        // The handler may run for a while; reap it off the main thread so it leaves no zombie.
        std::thread([pid] {
            int status = 0;
            // Retries when a signal interrupts the wait. The pid is captured by value because this
            // detached thread can outlive the call.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
        return true;
    }
};

XdgOpen xdgOpen;
ShellOpener* installed = nullptr;

} // namespace

void setShellOpener(ShellOpener* opener) { installed = opener; }

// The empty test must come first, as it guards the look at the first character.
bool isOpenableString(const std::string& target) { return !target.empty() && target[0] != '-'; }

bool shellOpen(const std::string& target) {
    if (!isOpenableString(target)) {
        std::printf("Refused to open: %s\n", target.c_str());
        return false;
    }
    return (installed ? *installed : static_cast<ShellOpener&>(xdgOpen)).open(target);
}

} // namespace platform
