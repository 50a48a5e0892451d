// The real program under Xvfb: its window, the single-instance refusal, quitting through the
// "Confirm Quit" dialog, and full screen on a 1024 x 768 screen.
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/e2e/e2e_support.h"

using namespace std::chrono_literals;
using e2e::dismiss;
using e2e::findWindows;
using e2e::kExitTimeout;
using e2e::waitForWindow;

TEST(Shell, WindowedRefusesASecondInstanceAndQuitsThroughTheDialog) {
    e2e::PrivateXvfb xvfb(1280, 1024);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    e2e::TempFolder folder;
    const auto env = e2e::gameEnvironment(xvfb.display(), folder.path());

    e2e::Process game({e2e::dravolinPath().string()}, env, folder.path() / "first.log");
    const unsigned long window = waitForWindow(xvfb.display(), "^Dravolin$");
    ASSERT_NE(window, 0u) << game.output() << xvfb.log();
    // 1280 x 1024 lists no 1024 x 768 mode: the game opens a 1024 x 768 window.
    const e2e::WindowInfo info = e2e::windowInfo(xvfb.display(), window);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.height, 768);
    EXPECT_FALSE(info.overrideRedirect);

    // A second instance says so in a box titled "Error" and ends with -1.
    {
        e2e::Process second({e2e::dravolinPath().string()}, env, folder.path() / "second.log");
        const unsigned long box = waitForWindow(xvfb.display(), "^Error$");
        ASSERT_NE(box, 0u) << second.output();
        EXPECT_TRUE(dismiss(xvfb.display(), box, "^Error$", "Return"));
        EXPECT_EQ(second.waitExit(kExitTimeout), std::optional<int>(255)) << second.output();
        EXPECT_NE(second.output().find("Dravolin Already Running"), std::string::npos) << second.output();
    }
    EXPECT_TRUE(game.running());

    // Closing asks first; Cancel (Escape) keeps the game.
    ASSERT_TRUE(e2e::requestClose(xvfb.display(), window));
    unsigned long dialog = waitForWindow(xvfb.display(), "^Confirm Quit$");
    ASSERT_NE(dialog, 0u) << game.output();
    EXPECT_TRUE(dismiss(xvfb.display(), dialog, "^Confirm Quit$", "Escape"));
    EXPECT_FALSE(game.waitExit(1500ms).has_value()) << game.output();
    EXPECT_EQ(findWindows(xvfb.display(), "^Dravolin$").size(), 1u);

    // OK (Return) ends the game with 0.
    ASSERT_TRUE(e2e::requestClose(xvfb.display(), window));
    dialog = waitForWindow(xvfb.display(), "^Confirm Quit$");
    ASSERT_NE(dialog, 0u) << game.output();
    EXPECT_TRUE(dismiss(xvfb.display(), dialog, "^Confirm Quit$", "Return"));
    EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0)) << game.output();
}

TEST(Shell, FullScreenOnA1024x768ScreenAndNoStaleLockAfterAKill) {
    e2e::PrivateXvfb xvfb(1024, 768);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    e2e::TempFolder folder;
    const auto env = e2e::gameEnvironment(xvfb.display(), folder.path());

    {
        e2e::Process game({e2e::dravolinPath().string()}, env, folder.path() / "first.log");
        const unsigned long window = waitForWindow(xvfb.display(), "^Dravolin$");
        ASSERT_NE(window, 0u) << game.output() << xvfb.log();
        // A desktop not larger than 1024 x 768 forces full screen: the window covers the
        // screen and, with no window manager, bypasses one (override-redirect).
        const e2e::WindowInfo info = e2e::windowInfo(xvfb.display(), window);
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.x, 0);
        EXPECT_EQ(info.y, 0);
        EXPECT_EQ(info.width, 1024);
        EXPECT_EQ(info.height, 768);
        EXPECT_TRUE(info.overrideRedirect);

        // Alt+Return cannot leave full screen on this desktop: a box says so, the game runs on.
        e2e::xdotool(xvfb.display(), {"windowfocus", "--sync", std::to_string(window)});
        e2e::xdotool(xvfb.display(), {"key", "alt+Return"});
        const unsigned long box = waitForWindow(xvfb.display(), "^Error$");
        ASSERT_NE(box, 0u) << game.output();
        EXPECT_TRUE(dismiss(xvfb.display(), box, "^Error$", "Return"));
        EXPECT_NE(game.output().find("Feature Not Supported At Current Desktop Resolution"), std::string::npos);
        EXPECT_TRUE(game.running());
        const e2e::WindowInfo still = e2e::windowInfo(xvfb.display(), window);
        EXPECT_TRUE(still.ok && still.overrideRedirect);
        game.kill(SIGKILL);
    }

    // The killed game's lock went with it: the next start opens its window.
    e2e::Process again({e2e::dravolinPath().string()}, env, folder.path() / "again.log");
    EXPECT_NE(waitForWindow(xvfb.display(), "^Dravolin$"), 0u) << again.output();
    again.kill(SIGTERM);
}

TEST(Shell, WithoutADisplayItSaysSoOnStderrAndEnds) {
    e2e::TempFolder folder;
    auto env = e2e::gameEnvironment("", folder.path()); // no DISPLAY at all
    e2e::Process game({e2e::dravolinPath().string()}, env, folder.path() / "game.log");
    EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(255)) << game.output();
    EXPECT_NE(game.output().find("Couldn't Initialize Video"), std::string::npos) << game.output();
}
