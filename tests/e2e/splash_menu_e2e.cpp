// The real program starts into its splash menu: a screenshot of the window shows the splash
// backdrop's violet sky over the window and the gold crest where the menu places it. Left
// alone, the splash shows its pictures and then opens the main menu by itself.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/menu_driver.h"

using namespace std::chrono_literals;

namespace {

struct Shot {
    long violet = 0;
    long gold = 0;
    double goldX = 0; ///< centre of the gold pixels, window coordinates
    double goldY = 0;
};

// Counts the splash colours of a capture of the window.
Shot measure(const e2e::WindowShot& shot) {
    Shot s;
    if (!shot.ok()) return s;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * shot.width + x) * 3;
            const int r = static_cast<unsigned char>(shot.rgb[at]);
            const int g = static_cast<unsigned char>(shot.rgb[at + 1]);
            const int b = static_cast<unsigned char>(shot.rgb[at + 2]);
            // The sky runs from (36, 14, 72) to (120, 36, 110): blue and red well above green.
            if (b > g + 30 && r > g + 10 && b < 200) ++s.violet;
            // The crest's gold runs from (255, 226, 120) to (196, 136, 22).
            if (r > 180 && g > 120 && r - b > 100 && g - b > 60) {
                ++s.gold;
                s.goldX += x;
                s.goldY += y;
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

TEST(SplashMenu, TheProgramShowsTheSplashPictureAtStartThenTheMainMenu) {
    e2e::MenuDriver d;
    ASSERT_TRUE(d.started());
    const e2e::WindowInfo info = e2e::windowInfo(d.display(), d.window());
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.width, 1024);
    ASSERT_EQ(info.height, 768);

    // Screenshots until the menu is drawn (a sanitizer build takes a while to get there).
    Shot shot;
    ASSERT_TRUE(d.waitForShot(
        "splash",
        [&](const e2e::WindowShot& s) {
            shot = measure(s);
            return shot.violet > 200000 && shot.gold > 5000;
        },
        60s));
    const long area = 1024L * 768L;
    EXPECT_GT(shot.violet, area / 3) << d.outputTail();
    EXPECT_GT(shot.gold, 5000) << d.outputTail();
    // The crest is centred 60 pixels above the screen's centre.
    EXPECT_NEAR(shot.goldX, 512, 12);
    EXPECT_NEAR(shot.goldY, 324, 12);
    EXPECT_TRUE(d.game().running()) << d.outputTail();
    // The splash menu was read: no line about an unreadable menu.
    EXPECT_EQ(d.game().output().find("could not be read"), std::string::npos) << d.game().output();

    // No click: after its pictures the splash opens the main menu.
    EXPECT_TRUE(d.waitForMenu("main menu", "main_menu", "splash_screen", {}, 60s));
}
