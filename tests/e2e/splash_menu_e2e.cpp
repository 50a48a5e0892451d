// The real program starts into its splash menu: a screenshot of the X screen shows the
// splash backdrop's violet sky over the window and the gold crest where the menu places it.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "tests/e2e/e2e_support.h"

using namespace std::chrono_literals;

namespace {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;

struct Shot {
    long violet = 0;
    long gold = 0;
    double goldX = 0; ///< centre of the gold pixels, window coordinates
    double goldY = 0;
};

// Counts the splash colours inside the window's rectangle of a raw RGB screenshot.
Shot measure(const std::string& rgb, const e2e::WindowInfo& w) {
    Shot s;
    if (rgb.size() < static_cast<size_t>(kScreenW) * kScreenH * 3) return s;
    for (int y = std::max(0, w.y); y < std::min(kScreenH, w.y + w.height); ++y) {
        for (int x = std::max(0, w.x); x < std::min(kScreenW, w.x + w.width); ++x) {
            const size_t at = (static_cast<size_t>(y) * kScreenW + x) * 3;
            const int r = static_cast<unsigned char>(rgb[at]);
            const int g = static_cast<unsigned char>(rgb[at + 1]);
            const int b = static_cast<unsigned char>(rgb[at + 2]);
            // The sky runs from (36, 14, 72) to (120, 36, 110): blue and red well above green.
            if (b > g + 30 && r > g + 10 && b < 200) ++s.violet;
            // The crest's gold runs from (255, 226, 120) to (196, 136, 22).
            if (r > 180 && g > 120 && r - b > 100 && g - b > 60) {
                ++s.gold;
                s.goldX += x - w.x;
                s.goldY += y - w.y;
            }
        }
    }
    if (s.gold) {
        s.goldX /= static_cast<double>(s.gold);
        s.goldY /= static_cast<double>(s.gold);
    }
    return s;
}

} // namespace

TEST(SplashMenu, TheProgramShowsTheSplashPictureAtStart) {
    e2e::PrivateXvfb xvfb(kScreenW, kScreenH);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    e2e::TempFolder folder;
    const auto env = e2e::gameEnvironment(xvfb.display(), folder.path());
    e2e::Process game({e2e::dravolinPath().string()}, env, folder.path() / "game.log");

    const unsigned long window = e2e::waitForWindow(xvfb.display(), "^Dravolin$");
    ASSERT_NE(window, 0u) << game.output() << xvfb.log();
    const e2e::WindowInfo info = e2e::windowInfo(xvfb.display(), window);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.width, 1024);
    ASSERT_EQ(info.height, 768);

    // Screenshots until the menu is drawn (a sanitizer build takes a while to get there).
    Shot shot;
    e2e::waitUntil(
        [&] {
            const std::string rgb = e2e::runCommand(
                {"import", "-window", "root", "-depth", "8", "rgb:-"}, {{"DISPLAY", xvfb.display()}}, 20s);
            shot = measure(rgb, info);
            return shot.violet > 200000 && shot.gold > 5000;
        },
        60s);
    const long area = 1024L * 768L;
    EXPECT_GT(shot.violet, area / 3) << game.output();
    EXPECT_GT(shot.gold, 5000) << game.output();
    // The crest is centred 60 pixels above the screen's centre.
    EXPECT_NEAR(shot.goldX, 512, 12);
    EXPECT_NEAR(shot.goldY, 324, 12);
    EXPECT_TRUE(game.running()) << game.output();
    // The splash menu was read: no line about an unreadable menu.
    EXPECT_EQ(game.output().find("could not be read"), std::string::npos) << game.output();
    game.kill(SIGKILL);
}
