// Helpers for tests that start the real dravolin executable: a private Xvfb per test (so
// tests running side by side never see each other's windows), private XDG folders (so the
// single-instance lock and the save folder belong to the test), bounded waits, xdotool, and
// the window manager's close request.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

/// Polls `done` every 50 ms until it is true or `timeout` has passed; returns its last answer.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

/// A temporary folder, removed with everything in it when the object goes (unless kept).
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    /// Leaves the folder in place (a failing test's screenshots and logs).
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

/// The regular files named `name` anywhere below `root`.
std::vector<std::filesystem::path> filesNamed(const std::filesystem::path& root, const std::string& name);

/// An Xvfb of its own, on a display number it picks itself.
class PrivateXvfb {
public:
    PrivateXvfb(int width, int height);
    ~PrivateXvfb();
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;
    /// ":<n>", or empty when the server did not start.
    const std::string& display() const { return display_; }
    /// What the server printed so far, for a failing test's message.
    std::string log() const;

private:
    TempFolder folder_;
    pid_t pid_ = -1;
    std::string display_;
};

/// A child process with its output (stdout and stderr) in a file.
class Process {
public:
    /// Starts `argv` with the current environment plus `env` (which wins; an empty value
    /// removes the variable), in `workingFolder` when one is given.
    Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::filesystem::path& outputFile, const std::filesystem::path& workingFolder = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    /// True while the process has not ended.
    bool running();
    /// The exit status when it ended within `timeout` (128 + n for signal n).
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    /// Sends `signal` and reaps the process.
    void kill(int signal);
    /// What it wrote so far.
    std::string output() const;
    /// The number of lines it wrote so far, read in pieces (the output may be large).
    size_t outputLines() const;
    /// The first `bytes` bytes of what it wrote.
    std::string outputHead(size_t bytes) const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path outputFile_;
};

/// Runs a short command to its end (at most `timeout`) and returns its stdout.
std::string runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// The ids of the windows on `display` whose name matches the regular expression `name`
/// (xdotool search --name).
std::vector<unsigned long> findWindows(const std::string& display, const std::string& name);

/// Runs xdotool on `display` with `args`; returns its stdout.
std::string xdotool(const std::string& display, const std::vector<std::string>& args);

/// Sanitizer builds start slowly: how long a test waits for the game's first window and
/// for the game to end.
inline constexpr std::chrono::seconds kStartTimeout{60};
inline constexpr std::chrono::seconds kExitTimeout{30};

/// The first window on `display` whose name matches `name`, waited for up to kStartTimeout;
/// 0 when none came.
unsigned long waitForWindow(const std::string& display, const std::string& name);

/// Focuses the dialog and presses `key` until the dialog is gone (a window can be found by
/// its name before it takes input); false when it stayed.
bool dismiss(const std::string& display, unsigned long window, const std::string& name, const std::string& key);

/// Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW).
bool requestClose(const std::string& display, unsigned long window);

/// Window geometry and override-redirect flag, read from the X server.
struct WindowInfo {
    int x = 0, y = 0, width = 0, height = 0;
    bool overrideRedirect = false;
    bool ok = false;
};
WindowInfo windowInfo(const std::string& display, unsigned long window);

/// The dravolin executable of this build.
std::filesystem::path dravolinPath();

/// The environment for one game: the display, private XDG folders below `folder`, OpenAL's
/// null device, and the leak checker's suppressions of the GL driver.
std::map<std::string, std::string> gameEnvironment(const std::string& display, const std::filesystem::path& folder);

} // namespace e2e
