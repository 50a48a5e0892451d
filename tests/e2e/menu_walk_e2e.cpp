// A player's walk through the real program: from the splash into the main menu, profile 2,
// the options in German, the adventure's first level (walked in and fired at until the
// world and the HUD change), its pause menu back to the main menu, the first survival arena
// and its pause menu, and out through the main menu's quit. Every click point is the centre
// of a button of the packed menus; every step waits for its menu on a screenshot. The
// settings file written at the end holds the profile and the language chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "save/save_bag.h"
#include "save/setting_names.h"
#include "tests/e2e/menu_driver.h"

using namespace std::chrono_literals;
using e2e::MenuDriver;
using e2e::Point;
using e2e::WindowShot;

namespace {

// The pixels of a shot inside a rectangle that differ clearly from another shot's.
long changedPixels(const WindowShot& a, const WindowShot& b, int left, int top, int right, int bottom,
                   bool inside = true) {
    if (!a.ok() || !b.ok() || a.width != b.width || a.height != b.height) return 0;
    long changed = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool in = x >= left && x < right && y >= top && y < bottom;
            if (in != inside) continue;
            const size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(static_cast<unsigned char>(a.rgb[at + c]) - static_cast<unsigned char>(b.rgb[at + c])) >
                    40) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

// Walks the hero and fires in the level until the world (everything but the radar) and the
// radar of the HUD show a change from `before`. The HUD lays its radar out as a disc of
// radius 45 around (W - 59, 41) of the 1024 x 768 screen.
void walkAndFire(MenuDriver& d, const WindowShot& before) {
    const int radarLeft = before.width - 59 - 45, radarTop = 0, radarRight = before.width, radarBottom = 41 + 45;
    const Point aim{before.width * 3 / 4, before.height / 3};
    // The default bindings of up, right, down and left.
    const char* const steps[] = {"w", "d", "s", "a"};
    long world = 0;
    long radar = 0;
    int step = 0;
    WindowShot last;
    const bool changed = e2e::waitUntil(
        [&] {
            d.keyDown(steps[step % 4]);
            std::this_thread::sleep_for(600ms);
            d.keyUp(steps[step % 4]);
            ++step;
            d.press(aim, 300ms);
            const WindowShot now = d.shot();
            world = changedPixels(before, now, radarLeft, radarTop, radarRight, radarBottom, false);
            radar = changedPixels(before, now, radarLeft, radarTop, radarRight, radarBottom, true);
            if (world > before.width * before.height / 20 && radar > 10) return true;
            last = now;
            return !d.game().running();
        },
        40s);
    if (!changed || !d.game().running()) d.keepShot("walk", last);
    EXPECT_TRUE(changed && d.game().running())
        << "after " << step << " steps " << world << " world pixels and " << radar << " radar pixels changed\n"
        << d.outputTail();
}

} // namespace

TEST(MenuWalk, SplashProfileGermanAdventureAndSurvivalToQuit) {
    MenuDriver d;
    ASSERT_TRUE(d.started());

    ASSERT_TRUE(d.waitForMenu("splash", "splash_screen"));
    const e2e::PackedMenu& splash = d.menu("splash_screen");
    ASSERT_TRUE(d.clickToMenu("main menu", splash.clickPoint("MainMenu"), "main_menu", "splash_screen"));
    const e2e::PackedMenu& main = d.menu("main_menu");

    // Profile 2: a profile button fires on its second release; the menu comes again with the
    // marker beside profile 2.
    ASSERT_TRUE(d.clickToMenu("profiles", main.clickPoint("ChangeProfile"), "profile_menu", "main_menu"));
    const e2e::PackedMenu& profiles = d.menu("profile_menu");
    e2e::PictureCache& pictures = d.pictures();
    const e2e::PlacedPicture first = profiles.spritePicture(1);
    const e2e::PlacedPicture second = profiles.spritePicture(2);
    ASSERT_TRUE(d.clickToMenu("profile 2", profiles.profilePoint(2), "profile_menu", "profile_menu", 2,
                              [&](const WindowShot& s) {
                                  return e2e::shownShare(s, pictures, second) >= e2e::kShownShare &&
                                         e2e::shownShare(s, pictures, first) < e2e::kGoneShare;
                              }));
    ASSERT_TRUE(d.clickToMenu("main menu from profiles", profiles.clickPoint("MainMenu"), "main_menu", "profile_menu"));

    // Options: German; the menu comes again with its texts in German (the back button's
    // caption is another word).
    ASSERT_TRUE(d.clickToMenu("options", main.clickPoint("OptionsMenu"), "options_menu", "main_menu"));
    const e2e::PackedMenu& options = d.menu("options_menu");
    const WindowShot english = d.shot();
    // Each language button shows its caption over its picture.
    for (int language = 0; language < 6; ++language) {
        const e2e::PlacedPicture button = options.buttonPicture("SetLanguage", language);
        EXPECT_GT(e2e::captionPixels(english, pictures, button), 30) << "no caption on language " << language;
    }
    const Point back = options.clickPoint("MainMenu");
    ASSERT_TRUE(d.clickToMenu(
        "Deutsch", options.clickPoint("SetLanguage", 2), "options_menu", "options_menu", 1, [&](const WindowShot& s) {
            return changedPixels(english, s, back.x - 100, back.y - 20, back.x + 100, back.y + 20) > 40;
        }));
    ASSERT_TRUE(d.clickToMenu("main menu from options", back, "main_menu", "options_menu"));

    // The adventure: its first level opens on the start screen over the paused level.
    ASSERT_TRUE(
        d.clickToMenu("adventure", main.clickPoint("LoadMenu", {}, "adventure_menu"), "adventure_menu", "main_menu"));
    const e2e::PackedMenu& adventure = d.menu("adventure_menu");
    ASSERT_TRUE(d.clickToMenu("adventure start", adventure.clickPoint("NewAdventureGame"), "ingame_start_screen",
                              "adventure_menu", 1, {}, MenuDriver::kLevelTimeout));
    const e2e::PackedMenu& start = d.menu("ingame_start_screen");
    ASSERT_TRUE(d.clickToMenu("adventure resumed", start.clickPoint("Unpause"), "empty_menu", "ingame_start_screen"));
    walkAndFire(d, d.shot());

    // Escape pauses: the pause menu's quit goes back to the main menu.
    ASSERT_TRUE(d.keyToMenu("adventure paused", "Escape", "in_game_menu", "empty_menu"));
    const e2e::PackedMenu& pause = d.menu("in_game_menu");
    ASSERT_TRUE(
        d.clickToMenu("main menu from the adventure", pause.clickPoint("MainMenu"), "main_menu", "in_game_menu"));

    // Survival: arena 1, resumed, paused, and back to the main menu.
    ASSERT_TRUE(d.clickToMenu("survival", main.clickPoint("SurvivalMenu"), "survival_menu", "main_menu"));
    const e2e::PackedMenu& survival = d.menu("survival_menu");
    ASSERT_TRUE(d.clickToMenu("arena 1 start", survival.clickPoint("NewSurvivalGameOne"), "ingame_start_screen",
                              "survival_menu", 1, {}, MenuDriver::kLevelTimeout));
    ASSERT_TRUE(d.clickToMenu("arena 1 resumed", start.clickPoint("Unpause"), "empty_menu", "ingame_start_screen"));
    ASSERT_TRUE(d.keyToMenu("arena 1 paused", "Escape", "in_game_menu", "empty_menu"));
    ASSERT_TRUE(d.clickToMenu("main menu from arena 1", pause.clickPoint("MainMenu"), "main_menu", "in_game_menu"));

    // Quit: the game ends by itself and writes its settings.
    d.click(main.clickPoint("QuitGame"));
    EXPECT_EQ(d.game().waitExit(e2e::kExitTimeout), std::optional<int>(0)) << d.outputTail();
    const auto files = e2e::filesNamed(d.folder() / "data", "settings.bin");
    ASSERT_EQ(files.size(), 1u) << d.outputTail();
    const SaveBag::LoadResult settings = SaveBag::load(files[0]);
    ASSERT_FALSE(settings.loadFailed);
    EXPECT_EQ(settings.bag.getInt(kSettingProfile), 2);
    EXPECT_EQ(settings.bag.getInt(kSettingLanguage), 2);
}
