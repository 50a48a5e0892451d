// A player for the real program's menus: one game under a private 1280 x 1024 Xvfb, driven by
// xdotool through the menus of the built data.bin. Every step waits (bounded) until a
// screenshot of the window shows the menu it expects and the menu's buttons have taken
// input (the 26-update grace), clicks the button that runs an action, and on failure keeps
// the test's folder with the last screenshot and says what it saw.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/menu_screen.h"

namespace e2e {

class MenuDriver {
public:
    /// Starts Xvfb and the game (with a fresh save folder, and `environment` over the test's
    /// game environment) and waits for its window; `started()` says whether it came. The
    /// game is this build's unless `program` names another, started in `workingFolder` when
    /// one is given.
    explicit MenuDriver(const std::map<std::string, std::string>& environment = {},
                        const std::filesystem::path& program = {}, const std::filesystem::path& workingFolder = {});
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    bool started() const { return window_ != 0; }
    const std::string& display() const { return xvfb_.display(); }
    unsigned long window() const { return window_; }
    Process& game() { return *game_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    /// The pictures of data.bin, decoded once.
    PictureCache& pictures() { return pictures_; }
    /// The menu `name` of data.bin (read once).
    const PackedMenu& menu(const std::string& name);

    /// A capture of the window now.
    WindowShot shot();

    /// Waits until a shot shows `name` (and not the buttons of `previous`, when given) and
    /// `extra` holds for it, then for the menu's grace; records a failure (with the shot
    /// saved as "<step>.png") when it did not come in time.
    bool waitForMenu(const std::string& step, const std::string& name, const std::string& previous = {},
                     const std::function<bool(const WindowShot&)>& extra = {},
                     std::chrono::milliseconds timeout = kMenuTimeout);
    /// Waits until `done` holds for a shot; records a failure otherwise.
    bool waitForShot(const std::string& step, const std::function<bool(const WindowShot&)>& done,
                     std::chrono::milliseconds timeout);

    /// Clicks `at` (window coordinates) `releases` times, then waits for `name` as waitForMenu
    /// does. When the screen still shows `previous` a while later (a pass so slow that the
    /// click came within the grace), the clicks are repeated, at most twice.
    bool clickToMenu(const std::string& step, Point at, const std::string& name, const std::string& previous,
                     int releases = 1, const std::function<bool(const WindowShot&)>& extra = {},
                     std::chrono::milliseconds timeout = kMenuTimeout);

    /// Presses the key `keyName`, then waits for `name` as clickToMenu does.
    bool keyToMenu(const std::string& step, const std::string& keyName, const std::string& name,
                   const std::string& previous);

    /// One press and release of the left button at `at`; the pointer then leaves the window.
    void click(Point at);
    /// Button 1 down at `at`, held for `held`, then up.
    void press(Point at, std::chrono::milliseconds held);
    /// xdotool key names ("Escape", "x", "w"), the window focused first.
    void key(const std::string& name);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);

    /// Saves `shot` as "<step>.png" in the test's folder and keeps the folder.
    void keepShot(const std::string& step, const WindowShot& shot);
    /// The last lines of the game's output, for failure messages.
    std::string outputTail() const;

    /// How long the game may take for a menu change under the sanitizers on a busy machine,
    /// and for a level to load.
    static constexpr std::chrono::seconds kMenuTimeout{20};
    static constexpr std::chrono::seconds kLevelTimeout{60};

private:
    // Runs `act`, and again (at most twice more) while the screen still shows `previous`
    // some seconds later; then waits for `name`.
    bool actToMenu(const std::string& step, const std::function<void()>& act, const std::string& name,
                   const std::string& previous, const std::function<bool(const WindowShot&)>& extra,
                   std::chrono::milliseconds timeout);

    PrivateXvfb xvfb_;
    TempFolder folder_;
    std::unique_ptr<Process> game_;
    unsigned long window_ = 0;
    WindowInfo info_;
    PictureCache pictures_;
    std::map<std::string, std::unique_ptr<PackedMenu>> menus_;
};

} // namespace e2e
