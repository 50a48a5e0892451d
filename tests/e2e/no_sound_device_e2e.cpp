// The real program on a machine where OpenAL opens no output device (ALSOFT_DRIVERS names no
// driver): it says once that it plays without sound and then leaves the sound library alone,
// so its console stays short while the splash, the main menu and the options (buttons with
// click sounds, the start music) run for several seconds; the menus still move on after
// their clicks, and the quit through the "Confirm Quit" dialog ends it with 0.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/menu_driver.h"

using namespace std::chrono_literals;
using e2e::MenuDriver;

namespace {

// Far above the start-up's own lines, far below one failing call of the library per frame.
constexpr size_t kMostLines = 100;
constexpr const char* kNoSoundLine = "No sound device opens: the game plays without sound\n";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

TEST(NoSoundDevice, TheMenusRunWithAShortConsoleAndTheDialogQuits) {
    MenuDriver d(std::map<std::string, std::string>{{"ALSOFT_DRIVERS", "none"}});
    ASSERT_TRUE(d.started());
    // Each step stops the test as soon as the console has run away.
    const auto quiet = [&](const char* when) {
        const size_t lines = d.game().outputLines();
        EXPECT_LT(lines, kMostLines) << lines << " lines " << when << ", beginning:\n" << d.game().outputHead(3000);
        return lines < kMostLines;
    };

    ASSERT_TRUE(d.waitForMenu("splash", "splash_screen"));
    ASSERT_TRUE(quiet("at the splash"));
    ASSERT_TRUE(
        d.clickToMenu("main menu", d.menu("splash_screen").clickPoint("MainMenu"), "main_menu", "splash_screen"));
    ASSERT_TRUE(quiet("at the main menu"));
    const e2e::PackedMenu& main = d.menu("main_menu");
    ASSERT_TRUE(d.clickToMenu("options", main.clickPoint("OptionsMenu"), "options_menu", "main_menu"));
    ASSERT_TRUE(d.clickToMenu("main menu from options", d.menu("options_menu").clickPoint("MainMenu"), "main_menu",
                              "options_menu"));
    std::this_thread::sleep_for(4s);
    ASSERT_TRUE(d.game().running());
    ASSERT_TRUE(quiet("after some seconds on the main menu"));

    ASSERT_TRUE(e2e::requestClose(d.display(), d.window()));
    const unsigned long dialog = e2e::waitForWindow(d.display(), "^Confirm Quit$");
    ASSERT_NE(dialog, 0u) << d.outputTail();
    EXPECT_TRUE(e2e::dismiss(d.display(), dialog, "^Confirm Quit$", "Return"));
    EXPECT_EQ(d.game().waitExit(e2e::kExitTimeout), std::optional<int>(0)) << d.outputTail();
    ASSERT_TRUE(quiet("at the end"));

    const std::string out = d.game().output();
    EXPECT_EQ(occurrences(out, kNoSoundLine), 1u) << out;
    // The line comes with the sound's own step of the start.
    const size_t sound = out.find("Initializing Sound\n");
    ASSERT_NE(sound, std::string::npos) << out;
    EXPECT_EQ(out.find(kNoSoundLine), sound + std::string("Initializing Sound\n").size()) << out;
}
