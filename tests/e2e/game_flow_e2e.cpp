// The real program under Xvfb: the game start's console lines in order, the start music
// opened on the null audio device, the first contexts running, and an orderly exit through
// the quit dialog writing the default "settings.bin" into a fresh save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

using namespace std::chrono_literals;
using e2e::dismiss;
using e2e::filesNamed;
using e2e::findWindows;
using e2e::kExitTimeout;
using e2e::waitForWindow;

TEST(GameFlow, StartsInOrderPlaysMusicAndSavesTheSettingsAtExit) {
    e2e::PrivateXvfb xvfb(1280, 1024);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    e2e::TempFolder folder;
    const auto env = e2e::gameEnvironment(xvfb.display(), folder.path());
    ASSERT_TRUE(filesNamed(folder.path() / "data", "settings.bin").empty());

    e2e::Process game({e2e::dravolinPath().string()}, env, folder.path() / "game.log");
    const unsigned long window = waitForWindow(xvfb.display(), "^Dravolin$");
    ASSERT_NE(window, 0u) << game.output() << xvfb.log();
    // The first update steps make the context manager, start the music and load the splash;
    // the game must still be running some time after.
    EXPECT_FALSE(game.waitExit(3s).has_value()) << game.output();

    ASSERT_TRUE(e2e::requestClose(xvfb.display(), window));
    const unsigned long dialog = waitForWindow(xvfb.display(), "^Confirm Quit$");
    ASSERT_NE(dialog, 0u) << game.output();
    EXPECT_TRUE(dismiss(xvfb.display(), dialog, "^Confirm Quit$", "Return"));
    EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0)) << game.output();

    // Its output is complete (and in order) once it has ended.
    const std::string out = game.output();
    const char* lines[] = {"Setting default user data\n",
                           "Initializing Sound\n",
                           "Initializing Localization\n",
                           "Gett profile user settings\n",
                           "Reading Save Data\n",
                           "Constructing player\n",
                           "Setting up FBO\n",
                           "Finished init\n"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << out;
        at = found + 1;
    }
    EXPECT_EQ(out.find("Failed to open music file."), std::string::npos) << out;
    EXPECT_EQ(out.find("Failed to open the audio device"), std::string::npos) << "the null device plays\n" << out;
    EXPECT_EQ(out.find("winter.ogg"), std::string::npos) << "the start music is in the archive\n" << out;

    const auto settings = filesNamed(folder.path() / "data", "settings.bin");
    ASSERT_EQ(settings.size(), 1u) << game.output();
    EXPECT_EQ(std::filesystem::file_size(settings[0]), 173u);
}
