/*
 * Starts child processes, waits for them within a limit and talks to an X server on their behalf.
 * Spawned programs get the caller's environment with changes merged in, and their output goes to a
 * log file or a pipe. Waiting is done by polling through waitUntil, so a child that hangs costs a
 * test a bounded time. A child's exit status can be collected from the system once only, which is
 * why Process stores it and checks it before signalling. The window helpers run xdotool through
 * runCommand for searching and input, and open a short Xlib connection for the close request and
 * the geometry.
 */
#include "tests/e2e/e2e_support.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so even a timeout of 0 ms gives it one try;
    // runCommand relies on that when it reaps with 0 ms. The time spent inside `done` is not cut
    // short, so a slow check can overrun the limit.
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

TempFolder::TempFolder() {
    const char* base = std::getenv("XDG_RUNTIME_DIR");
    // A relative or unset XDG_RUNTIME_DIR falls back to /tmp.
    std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/dravolin-e2e-XXXXXX";
    // mkdtemp replaces the X characters in the string itself, hence the writable buffer. On
    // failure path_ stays empty, which keeps the destructor from removing anything.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty() && !kept_) fs::remove_all(path_, ec);
}

std::vector<fs::path> filesNamed(const fs::path& root, const std::string& name) {
    std::vector<fs::path> found;
    std::error_code ec;
    // With the error code passed in, a missing root yields an empty range instead of an exception,
    // so the result is then an empty list.
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        if (entry.is_regular_file() && entry.path().filename() == name) found.push_back(entry.path());
    return found;
}

namespace {

// The result borrows the strings' own buffers: `strings` must outlive it and must not be changed
// meanwhile. The closing null is the end mark that the spawn call needs for both arguments and
// environment.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        // The name ends at the first '=', so a value may contain more of them: "A=b=c" gives the
        // name "A" and the value "b=c".
        if (eq) all[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    // Applied after the inherited variables, so these win. With DISPLAY=:0 inherited, {"DISPLAY",
    // ":7"} leaves only DISPLAY=:7, and {"DISPLAY", ""} leaves no DISPLAY.
    for (const auto& [k, v] : extra) {
        if (v.empty()) {
            all.erase(k);
        } else {
            all[k] = v;
        }
    }
    std::vector<std::string> out;
    for (const auto& [k, v] : all) out.push_back(k + "=" + v);
    return out;
}

/// posix_spawnp with stdout (and stderr when `bothToOut`) on `outFd`, in `folder` when given.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, int outFd,
            bool bothToOut, const fs::path& folder = {}) {
    // Copies, because the spawn call takes pointers to non-const characters; they have to live
    // until it returns.
    std::vector<std::string> args = argv;
    std::vector<std::string> envStrings = mergedEnvironment(env);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end-of-file from its standard input at once, so it cannot hang waiting for
    // the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        // The copies made by dup2 do not carry the close-on-exec flag, so the child keeps 1 and 2
        // while the original descriptor closes by itself. With a negative outFd this is skipped
        // and the child writes to the caller's own output.
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        if (bothToOut) posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    }
    // The change of folder comes before the program is looked up, so a relative program path with
    // a slash in it is resolved from the new folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    // The result is an error number, not -1, and pid is not to be relied on after a failure, so it
    // is set back to -1 here.
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Follows the shell's convention: exit code 3 gives 3, and death by SIGKILL (9) gives 128 + 9 =
// 137.
int statusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

// Polls without blocking. An empty result means the child was not collected in time; it is then
// still the caller's to kill and reap. Once a status is returned the pid must not be waited for or
// signalled again, as the system may reuse it.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds timeout) {
    std::optional<int> status;
    waitUntil(
        [&] {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) status = statusOf(raw);
            return status.has_value();
        },
        timeout);
    return status;
}

} // namespace

PrivateXvfb::PrivateXvfb(int width, int height) {
    int fds[2];
    // A plain pipe without close-on-exec: the server has to inherit fds[1] under the same number,
    // since that number is passed to it after -displayfd.
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                     "tcp",  "-noreset"};
    std::vector<std::string> envStrings = mergedEnvironment({});
    std::vector<char*> argp = pointers(argv);
    std::vector<char*> envp = pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string logFile = (folder_.path() / "xvfb.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added, so stderr joins the log only because
    // descriptor 1 was opened on it first.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that dies early shows as end-of-file; otherwise
    // the read below would find nothing until the 10 s had passed.
    close(fds[1]);
    if (pid_ > 0) {
        // Xvfb writes the display number once it accepts connections. With -noreset it does not
        // regenerate when a probing client (xdotool) leaves while the game is still connecting.
        std::string number;
        // A blocking read would hold waitUntil inside the condition, past its deadline.
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        waitUntil(
            [&] {
                char buffer[32];
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n > 0) number.append(buffer, static_cast<size_t>(n));
                // A read of -1 means nothing has arrived yet and polling goes on; 0 means the
                // server closed its end. The number may come in pieces, so the newline marks it
                // complete: "12\n" becomes ":12" below.
                return number.find('\n') != std::string::npos || n == 0;
            },
            10s);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (!number.empty()) display_ = ":" + number;
    }
    close(fds[0]);
}

std::string PrivateXvfb::log() const {
    std::ifstream in(folder_.path() / "xvfb.log");
    std::stringstream s;
    s << in.rdbuf();
    return "Xvfb " + display_ + ":\n" + s.str();
}

PrivateXvfb::~PrivateXvfb() {
    // Also guards the signal below: kill with a pid of -1 would reach every process the user may
    // signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // SIGTERM gets 5 s to work before SIGKILL. This runs before the members are destroyed, so the
    // server is ended before its log folder is removed.
    if (!reap(pid_, 5s)) {
        ::kill(pid_, SIGKILL);
        reap(pid_, 5s);
    }
}

Process::Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const fs::path& outputFile, const fs::path& workingFolder)
    : outputFile_(outputFile) {
    // Close-on-exec keeps this descriptor out of children started elsewhere; the started process
    // gets its own copies as stdout and stderr.
    const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = spawn(argv, env, fd, true, workingFolder);
    if (fd >= 0) close(fd);
}

Process::~Process() {
    if (running()) kill(SIGKILL);
}

bool Process::running() {
    // A stored status ends the question here, because the pid is no longer ours once it has been
    // reaped.
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    // Asking is also what collects the child, so the status is stored for a later waitExit.
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = statusOf(raw);
        return false;
    }
    return true;
}

std::optional<int> Process::waitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    // A status found earlier by running() is returned without waiting. An empty result means that
    // the process did not start or has not ended in time.
    if (!status_) status_ = reap(pid_, timeout);
    return status_;
}

void Process::kill(int signal) {
    // Avoids signalling a pid that has already been collected. A process that ignores the signal
    // is still running when this returns, after the 10 s wait.
    if (!running()) return;
    ::kill(pid_, signal);
    waitExit(10s);
}

std::string Process::output() const {
    std::ifstream in(outputFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t Process::outputLines() const {
    std::ifstream in(outputFile_, std::ios::binary);
    size_t lines = 0;
    char buffer[65536];
    // The last piece is shorter than the buffer and makes read fail, yet its bytes count. For
    // 70000 bytes the reads give 65536, then 4464 with a failure, then 0, which ends the loop.
    // Text after the last newline is not counted as a line.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        lines += static_cast<size_t>(std::count(buffer, buffer + in.gcount(), '\n'));
    }
    return lines;
}

std::string Process::outputHead(size_t bytes) const {
    std::ifstream in(outputFile_, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    // Cuts the buffer to what was read, for a file shorter than `bytes`.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

std::string runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = spawn(argv, env, fds[1], false);
    // The read end reports end-of-file only when no writer is left, and this copy is one.
    close(fds[1]);
    std::string out;
    if (pid > 0) {
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        bool ended = false;
        waitUntil(
            [&] {
                char buffer[4096];
                ssize_t n;
                while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
                // End-of-file is the sign that the output is complete; a read of -1 just ends this
                // round of polling.
                if (n == 0) ended = true;
                return ended;
            },
            timeout);
        // A command that closed its output gets 5 s to exit. One that ran into the timeout is
        // checked once and then killed; what it had printed so far is still returned.
        if (!reap(pid, ended ? 5s : 0ms)) {
            ::kill(pid, SIGKILL);
            reap(pid, 5s);
        }
    }
    close(fds[0]);
    return out;
}

std::string xdotool(const std::string& display, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, {{"DISPLAY", display}});
}

std::vector<unsigned long> findWindows(const std::string& display, const std::string& name) {
    std::vector<unsigned long> ids;
    // Only stdout is captured, so messages on stderr cannot get between the ids, which come one to
    // a line. No match gives an empty list.
    std::istringstream lines(xdotool(display, {"search", "--name", name}));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) ids.push_back(std::stoul(line));
    }
    return ids;
}

unsigned long waitForWindow(const std::string& display, const std::string& name) {
    unsigned long id = 0;
    waitUntil(
        [&] {
            const auto ids = findWindows(display, name);
            if (!ids.empty()) id = ids.front();
            return id != 0;
        },
        kStartTimeout);
    return id;
}

bool dismiss(const std::string& display, unsigned long window, const std::string& name, const std::string& key) {
    // Ten rounds of 2 s give the dialog about 20 s, plus the time of the xdotool calls. Focus is
    // set again in each round, as a key sent too early is lost.
    for (int attempt = 0; attempt < 10; ++attempt) {
        xdotool(display, {"windowfocus", "--sync", std::to_string(window)});
        xdotool(display, {"key", key});
        // Gone means that no window matches `name` any more, so a second window with a matching
        // name would count as the dialog staying.
        if (waitUntil([&] { return findWindows(display, name).empty(); }, std::chrono::seconds(2))) return true;
    }
    return false;
}

bool requestClose(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    // Format 32 means the payload is read from data.l, whose items are longs even where a long has
    // 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected. Success says the request was sent, not that
    // the window closed.
    const Status sent = XSendEvent(x, window, False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
    return sent != 0;
}

WindowInfo windowInfo(const std::string& display, unsigned long window) {
    WindowInfo info;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return info;
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, window, &a)) {
        Window child = 0;
        // The attributes give a position relative to the parent window, so the window's own corner
        // (0, 0) is translated to the root window to get screen coordinates.
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &info.x, &info.y, &child);
        info.width = a.width;
        info.height = a.height;
        info.overrideRedirect = a.override_redirect;
        info.ok = true;
    }
    XCloseDisplay(x);
    return info;
}

fs::path dravolinPath() { return fs::path(DRAVOLIN_BINARY_DIR) / "dravolin"; }

std::map<std::string, std::string> gameEnvironment(const std::string& display, const fs::path& folder) {
    const fs::path run = folder / "run";
    const fs::path data = folder / "data";
    std::error_code ec;
    fs::create_directories(run, ec);
    fs::create_directories(data, ec);
    // The XDG rules want the runtime folder to be accessible to its owner alone.
    fs::permissions(run, fs::perms::owner_all, ec);
    const char* lsan = std::getenv("LSAN_OPTIONS");
    // A non-empty LSAN_OPTIONS of the caller replaces the default as a whole; the two are not
    // joined.
    const std::string lsanOptions =
        lsan && lsan[0] ? lsan : "suppressions=" DRAVOLIN_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
    return {{"DISPLAY", display},
            {"XDG_RUNTIME_DIR", run.string()},
            {"XDG_DATA_HOME", data.string()},
            {"ALSOFT_DRIVERS", "null"},
            {"LSAN_OPTIONS", lsanOptions}};
}

} // namespace e2e
