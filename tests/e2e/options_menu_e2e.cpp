// The title's options menu in the real program: a press on the sound slider stores the
// volume under the press, the "move up" binding takes the x key at once, and the Windowed box
// on a screen that lists no 1024 x 768 mode is refused by a message box and stays as it was.
// The settings file written at the quit holds all three.
#include <gtest/gtest.h>

#include <thread>

#include "flow/menu/menu_check_box.h"
#include "flow/menu/menu_key_bind_element.h"
#include "flow/menu/menu_slider_element.h"
#include "save/save_bag.h"
#include "save/setting_names.h"
#include "tests/e2e/menu_driver.h"

using namespace std::chrono_literals;
using e2e::MenuDriver;
using e2e::PlacedPicture;
using e2e::Point;
using e2e::WindowShot;

namespace {

// The volume the press asks for, and the key taken for "move up" ('x').
constexpr int kVolume = 40;
constexpr int kKeyX = 120;

const MenuSliderRecord* sliderRunning(const MenuDescription& d, const std::string& action) {
    for (u32 i = 0; i < d.sliders.count(); ++i)
        if (d.sliders[i].actions.count() && d.sliders[i].actions[0].action == action) return &d.sliders[i];
    return nullptr;
}

} // namespace

TEST(OptionsMenu, SliderKeyBindingAndARefusedWindowedBoxAreStored) {
    MenuDriver d;
    ASSERT_TRUE(d.started());
    ASSERT_TRUE(d.waitForMenu("splash", "splash_screen"));
    ASSERT_TRUE(
        d.clickToMenu("main menu", d.menu("splash_screen").clickPoint("MainMenu"), "main_menu", "splash_screen"));
    const e2e::PackedMenu& main = d.menu("main_menu");
    ASSERT_TRUE(d.clickToMenu("options", main.clickPoint("OptionsMenu"), "options_menu", "main_menu"));
    const e2e::PackedMenu& options = d.menu("options_menu");
    e2e::PictureCache& pictures = d.pictures();

    // The sound slider: the bar's picture sits half its image width right of the record's x;
    // the press goes to the middle of the pointer span that reads 40, on the bar's row.
    const MenuSliderRecord* sound = sliderRunning(options.description(), "SoundVolume");
    ASSERT_NE(sound, nullptr);
    const DecodedImage* bar = pictures.get(sound->bar.image);
    ASSERT_NE(bar, nullptr);
    const s32* w = sound->bar.layout.words;
    const int barWidth = w[kLayoutSpriteWidth];
    const float barX = static_cast<float>(w[kLayoutSpriteX] + bar->width / 2);
    const int barY = w[kLayoutSpriteY];
    int first = -1;
    int last = -1;
    for (int x = w[kLayoutSpriteX] - barWidth / 4; x < w[kLayoutSpriteX] + barWidth / 4 + bar->width; ++x) {
        if (qor::sliderValueAt(static_cast<float>(x), barX, barWidth) != kVolume) continue;
        if (first < 0) first = x;
        last = x;
    }
    ASSERT_GE(first, 0) << "no point of the slider reads " << kVolume;
    d.press({(first + last) / 2, barY}, 200ms);
    const PlacedPicture knob{
        sound->knob.image, {static_cast<int>(qor::sliderKnobX(kVolume, barX, barWidth)), barY}, false, "knob"};
    EXPECT_TRUE(d.waitForShot(
        "knob at 40", [&](const WindowShot& s) { return e2e::shownShare(s, pictures, knob) >= e2e::kShownShare; },
        MenuDriver::kMenuTimeout));

    // "Move up": a click starts the capture (the waiting picture), the x key ends it.
    const qor::MenuTouchRect up = options.keyBindRect(kSettingMoveUp);
    const Point upCentre{up.x + up.w / 2, up.y + up.h / 2};
    const PlacedPicture waiting{qor::kKeyBindPictures[0], upCentre, true, "move up waiting"};
    const PlacedPicture bound{qor::kKeyBindPictures[1], upCentre, true, "move up bound"};
    d.click(upCentre);
    ASSERT_TRUE(d.waitForShot(
        "move up waiting",
        [&](const WindowShot& s) { return e2e::shownShare(s, pictures, waiting) >= e2e::kShownShare; },
        MenuDriver::kMenuTimeout));
    d.key("x");
    EXPECT_TRUE(d.waitForShot(
        "move up bound", [&](const WindowShot& s) { return e2e::shownShare(s, pictures, bound) >= e2e::kShownShare; },
        MenuDriver::kMenuTimeout));

    // Windowed: full screen is refused on this screen; the box says so, and the check box
    // shows the old value again once the box is dismissed.
    const Point windowed = options.clickPoint("WindowedModeToggle");
    const MenuCheckBoxRecord& box = options.description().checkBoxes[0];
    const qor::MenuTouchRect r = qor::buttonTouchRect(box.button.picture);
    const DecodedImage* off = pictures.get(qor::kCheckBoxPictures[0]);
    ASSERT_NE(off, nullptr);
    const PlacedPicture unchecked{qor::kCheckBoxPictures[0],
                                  {r.x + r.w / 2 + r.w / 2 - off->textureWidth / 2, r.y + r.h / 2},
                                  false,
                                  "windowed unchecked"};
    ASSERT_TRUE(d.waitForShot(
        "windowed before",
        [&](const WindowShot& s) { return e2e::shownShare(s, pictures, unchecked) >= e2e::kShownShare; },
        MenuDriver::kMenuTimeout));
    unsigned long refusal = 0;
    for (int attempt = 0; attempt < 3 && !refusal; ++attempt) {
        d.click(windowed);
        e2e::waitUntil(
            [&] {
                const auto found = e2e::findWindows(d.display(), "^Error$");
                if (!found.empty()) refusal = found.front();
                return refusal != 0;
            },
            8s);
    }
    ASSERT_NE(refusal, 0u) << "no refusal box\n" << d.outputTail();
    EXPECT_TRUE(e2e::dismiss(d.display(), refusal, "^Error$", "Return"));
    EXPECT_NE(d.game().output().find("Feature Not Supported At Current Desktop Resolution"), std::string::npos);
    EXPECT_TRUE(d.waitForShot(
        "windowed after",
        [&](const WindowShot& s) { return e2e::shownShare(s, pictures, unchecked) >= e2e::kShownShare; },
        MenuDriver::kMenuTimeout));

    ASSERT_TRUE(d.clickToMenu("main menu from options", options.clickPoint("MainMenu"), "main_menu", "options_menu"));
    d.click(main.clickPoint("QuitGame"));
    EXPECT_EQ(d.game().waitExit(e2e::kExitTimeout), std::optional<int>(0)) << d.outputTail();

    const auto files = e2e::filesNamed(d.folder() / "data", "settings.bin");
    ASSERT_EQ(files.size(), 1u) << d.outputTail();
    const SaveBag::LoadResult settings = SaveBag::load(files[0]);
    ASSERT_FALSE(settings.loadFailed);
    EXPECT_EQ(settings.bag.getInt(kSettingSound), kVolume);
    EXPECT_EQ(settings.bag.getInt(kSettingMoveUp), kKeyX);
    EXPECT_EQ(settings.bag.getInt(kSettingWindowed), 0);
}
