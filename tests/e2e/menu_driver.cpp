/*
 * Plays the game from outside, as a user would: it starts the program on a private X server,
 * recognises menus by comparing screenshots with the menus packed in data.bin, and sends mouse and
 * key input through xdotool. A test normally waits for one menu, then clicks or presses a key to
 * reach the next, and the wait methods return only when the new menu's buttons take presses.
 * Failures are recorded in the running test as they occur, with the last screenshot and the end of
 * the game's output. The archive path is set at construction and put back at destruction, so two
 * drivers should not overlap.
 */
#include "tests/e2e/menu_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/core/timing.h"
#include "flow/menu/menu_element.h"

namespace e2e {

using namespace std::chrono_literals;

namespace {

// The screen the tests run on: it lists no 1024 x 768 full-screen mode, so the game opens a
// 1024 x 768 window on it.
constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;

// A menu's buttons take presses once they have seen more than kPressDelay update steps; the
// wait is twice that time, as a pass under the sanitizers may run late.
constexpr std::chrono::milliseconds kGrace{2 * (qor::MenuElement::kPressDelay + 1) * fixedStepMs};
// How long a click may show no effect, with the screen still on the menu it was made on,
// before it is made again.
constexpr std::chrono::seconds kClickAgainAfter{8};

} // namespace

MenuDriver::MenuDriver(const std::map<std::string, std::string>& environment, const std::filesystem::path& program,
                       const std::filesystem::path& workingFolder)
    : xvfb_(kScreenW, kScreenH) {
    // The tests read the menus from the build's own archive, whatever folder they run in; this has
    // to be set before menu() reads the first one.
    setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
    if (xvfb_.display().empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        // A constructor cannot report failure by a result, so the object stays without game and
        // window. The waiting methods and shot() check for that.
        return;
    }
    std::map<std::string, std::string> env = gameEnvironment(xvfb_.display(), folder_.path());
    // The caller's values win over the default game environment. Process then merges the result
    // over the inherited variables, where an empty value removes one.
    for (const auto& [name, value] : environment) env[name] = value;
    game_ = std::make_unique<Process>(std::vector<std::string>{(program.empty() ? dravolinPath() : program).string()},
                                      env, folder_.path() / "game.log", workingFolder);
    window_ = waitForWindow(xvfb_.display(), "^Dravolin$");
    if (window_ == 0) {
        ADD_FAILURE() << "no game window\n" << game_->output() << xvfb_.log();
        return;
    }
    // Read once and used for the size of later screenshots, so the driver takes the window to keep
    // its size.
    info_ = windowInfo(xvfb_.display(), window_);
}

MenuDriver::~MenuDriver() {
    // True for a failure anywhere in the current test, including one in the test's own checks, so
    // the files are kept in that case too.
    if (::testing::Test::HasFailure()) {
        folder_.keep();
        std::fprintf(stderr, "the game's output and screenshots are kept in %s\n", folder_.path().c_str());
    }
    // Ended here and not with the other members, so the game is gone before its X server and its
    // folder are.
    game_.reset();
    closeArchive();
    freeSharedFileData();
    setArchivePath("data.bin");
}

const PackedMenu& MenuDriver::menu(const std::string& name) {
    // A menu is read on first use and then kept. The slot owns it on the heap, so a returned
    // reference stays valid while further menus are added; actToMenu holds two at once. A menu
    // that does not read is kept as well, so its failure is reported here once.
    auto& slot = menus_[name];
    if (!slot) {
        slot = std::make_unique<PackedMenu>(name);
        EXPECT_TRUE(slot->ok()) << "menu " << name << " is not in data.bin or does not read";
    }
    return *slot;
}

WindowShot MenuDriver::shot() {
    WindowShot s;
    if (!window_) return s;
    // The raw pixels arrive on stdout with no header, three bytes each: a 1024 x 768 window gives
    // 2359296 bytes. The size therefore has to come from info_.
    s.rgb = runCommand({"import", "-window", std::to_string(window_), "-depth", "8", "rgb:-"},
                       {{"DISPLAY", xvfb_.display()}}, 20s);
    s.width = info_.width;
    s.height = info_.height;
    // A cut-off or empty capture is given the size 0 x 0, so it cannot be taken for a picture of
    // the window.
    if (!s.ok()) s.width = s.height = 0;
    return s;
}

void MenuDriver::keepShot(const std::string& step, const WindowShot& s) {
    // Kept even when there is no picture to write, as the game's log lies in the same folder.
    folder_.keep();
    if (!s.ok()) return;
    // `step` becomes part of a file name here, so it must not contain a slash.
    const std::filesystem::path raw = folder_.path() / (step + ".rgb");
    {
        // The inner block closes the stream, which writes out its buffer before convert opens the
        // file.
        std::ofstream out(raw, std::ios::binary);
        out.write(s.rgb.data(), static_cast<std::streamsize>(s.rgb.size()));
    }
    // Raw data says nothing about its layout, so size and depth are passed along; the PNG is for
    // people to look at.
    runCommand({"convert", "-size", std::to_string(s.width) + "x" + std::to_string(s.height), "-depth", "8",
                "rgb:" + raw.string(), (folder_.path() / (step + ".png")).string()},
               {});
}

std::string MenuDriver::outputTail() const {
    if (!game_) return {};
    const std::string out = game_->output();
    constexpr size_t kTail = 3000;
    // With 5000 bytes of output, the text starts at byte 2000 and has "..." in front.
    return out.size() > kTail ? "..." + out.substr(out.size() - kTail) : out;
}

bool MenuDriver::waitForShot(const std::string& step, const std::function<bool(const WindowShot&)>& done,
                             std::chrono::milliseconds timeout) {
    // Declared outside the condition so that the last picture taken is still there to be kept when
    // the wait fails.
    WindowShot last;
    const bool seen = waitUntil(
        [&] {
            // Checked before the screenshot, so a game that has ended can never satisfy the wait.
            if (!game_ || !game_->running()) return false;
            last = shot();
            return last.ok() && done(last);
        },
        timeout);
    if (!seen) {
        keepShot(step, last);
        ADD_FAILURE() << step << ": not seen within " << timeout.count() << " ms"
                      << (game_ && !game_->running() ? " (the game ended)" : "") << "; last screenshot "
                      << (folder_.path() / (step + ".png")).string() << "\n"
                      << outputTail();
    }
    return seen;
}

bool MenuDriver::waitForMenu(const std::string& step, const std::string& name, const std::string& previous,
                             const std::function<bool(const WindowShot&)>& extra, std::chrono::milliseconds timeout) {
    const PackedMenu& target = menu(name);
    // Null when the caller names no previous menu; the match is then made against the target
    // alone.
    const PackedMenu* before = previous.empty() ? nullptr : &menu(previous);
    std::string lastSeen;
    const auto start = std::chrono::steady_clock::now();
    const bool seen = waitForShot(
        step,
        [&](const WindowShot& s) {
            const MenuMatch m = matchMenu(s, pictures_, target, before);
            lastSeen = m.report;
            // An empty `extra` means no further condition and must not be called, as calling an
            // empty std::function throws.
            return m.shown && (!extra || extra(s));
        },
        timeout);
    if (!seen) {
        // Comes in addition to the failure that waitForShot has recorded, and adds how the last
        // comparison came out.
        ADD_FAILURE() << step << ": last seen " << lastSeen;
        return false;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::fprintf(stderr, "%s: %s seen after %lld ms\n", step.c_str(), name.c_str(),
                 static_cast<long long>(waited.count()));
    // The menu is visible before its buttons react, so the caller may send input as soon as this
    // returns.
    std::this_thread::sleep_for(kGrace);
    return true;
}

bool MenuDriver::clickToMenu(const std::string& step, Point at, const std::string& name, const std::string& previous,
                             int releases, const std::function<bool(const WindowShot&)>& extra,
                             std::chrono::milliseconds timeout) {
    return actToMenu(
        step,
        [&] {
            // Sends the click `releases` times with half the grace time between two of them and no
            // pause before the first. If actToMenu repeats the input, the whole series is sent
            // again.
            for (int i = 0; i < releases; ++i) {
                if (i) std::this_thread::sleep_for(kGrace / 2);
                click(at);
            }
        },
        name, previous, extra, timeout);
}

bool MenuDriver::keyToMenu(const std::string& step, const std::string& keyName, const std::string& name,
                           const std::string& previous) {
    return actToMenu(
        step, [&] { key(keyName); }, name, previous, {}, kMenuTimeout);
}

bool MenuDriver::actToMenu(const std::string& step, const std::function<void()>& act, const std::string& name,
                           const std::string& previous, const std::function<bool(const WindowShot&)>& extra,
                           std::chrono::milliseconds timeout) {
    const PackedMenu& target = menu(name);
    const PackedMenu& before = menu(previous);
    // When the input is meant to lead back to the same menu, that menu cannot also serve as the
    // one to be ruled out.
    const PackedMenu* negative = name == previous ? nullptr : &before;
    // Input is repeated only while it seems to have been ignored, up to three times. Repeating it
    // after the screen has moved on would hit whatever is shown by then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        act();
        // The input was taken once the target shows or the screen has left the menu it was
        // given on (a level loading); it was not when that menu still shows a while later.
        bool taken = false;
        bool arrived = false;
        const auto start = std::chrono::steady_clock::now();
        waitUntil(
            [&] {
                // A game that has ended counts as having taken the input, so it is not sent again;
                // waitForMenu below then reports the end.
                if (!game_ || !game_->running()) return taken = true;
                const WindowShot s = shot();
                if (matchMenu(s, pictures_, target, negative).shown && (!extra || extra(s)))
                    return taken = arrived = true;
                // Tested after the target, so a screen that matches neither menu, such as a
                // loading level, ends the polling with taken set but arrived not.
                if (!matchMenu(s, pictures_, before, nullptr).shown) return taken = true;
                // Ends the polling after 8 s with both flags still false, which leads to the next
                // attempt. The result of waitUntil is therefore ignored and the flags decide.
                return std::chrono::steady_clock::now() - start > kClickAgainAfter;
            },
            timeout);
        if (arrived) {
            std::this_thread::sleep_for(kGrace);
            return true;
        }
        if (taken) break;
        std::fprintf(stderr, "%s: the input showed no effect; giving it again\n", step.c_str());
    }
    // Reached when the screen left the old menu without showing the target yet, or when no attempt
    // had an effect. It waits for a full timeout of its own and records the failure if the target
    // does not come.
    return waitForMenu(step, name, negative ? previous : std::string(), extra, timeout);
}

void MenuDriver::click(Point at) {
    const std::string id = std::to_string(window_);
    // The window holds the focus itself, so the pointer leaving it takes no focus away (which
    // would open the in-game menu).
    xdotool(xvfb_.display(), {"windowfocus", "--sync", id});
    // With --window the coordinates count from the window's corner, not the screen's.
    xdotool(xvfb_.display(), {"mousemove", "--window", id, std::to_string(at.x), std::to_string(at.y)});
    // Leaves the game a moment to take in the new pointer position before the button goes down
    // there.
    std::this_thread::sleep_for(50ms);
    xdotool(xvfb_.display(), {"click", "1"});
    // Out of the window (it sits in the screen's middle), so the pointer hides nothing.
    xdotool(xvfb_.display(), {"mousemove", "0", "0"});
}

// Unlike click, holds the button for at least `held` and leaves the pointer where it is, so a
// screenshot taken afterwards may show it or a highlighted button.
void MenuDriver::press(Point at, std::chrono::milliseconds held) {
    const std::string id = std::to_string(window_);
    xdotool(xvfb_.display(), {"windowfocus", "--sync", id});
    xdotool(xvfb_.display(), {"mousemove", "--window", id, std::to_string(at.x), std::to_string(at.y)});
    std::this_thread::sleep_for(50ms);
    xdotool(xvfb_.display(), {"mousedown", "1"});
    std::this_thread::sleep_for(held);
    xdotool(xvfb_.display(), {"mouseup", "1"});
}

void MenuDriver::key(const std::string& name) {
    xdotool(xvfb_.display(), {"windowfocus", "--sync", std::to_string(window_)});
    xdotool(xvfb_.display(), {"key", name});
}

// The key stays down after this returns, so the test has to call keyUp with the same name.
void MenuDriver::keyDown(const std::string& name) {
    xdotool(xvfb_.display(), {"windowfocus", "--sync", std::to_string(window_)});
    xdotool(xvfb_.display(), {"keydown", name});
}

// Does not set the focus, so the release goes to the window that has it at that moment.
void MenuDriver::keyUp(const std::string& name) { xdotool(xvfb_.display(), {"keyup", name}); }

} // namespace e2e
