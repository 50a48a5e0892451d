// Buttons with real pictures: the press animation the actions wait for (and the endless
// ones they do not wait for), the splash pictures and the actions after them, and the
// profile button with its slot's text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/localization_manager.h"
#include "engine/platform/clock.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_profile.h"
#include "flow/menu/menu_splash_element.h"
#include "flow/menu/menu_sprite_element.h"
#include "flow/touch/touch_region.h"
#include "save/save_data.h"
#include "tests/flow/menu/menu_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/text_writer.h"

using namespace qor;
using namespace menufix;

namespace {

// Fixture for buttons drawn in a real GL window on a hand-driven clock. SetUp lends the batch and
// the clock to global pointers and gives the menu a "Count" action; tests add elements, call
// step() and watch `calls` to learn at which step the actions ran.
class MenuButtonsGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested again
        // here. TearDown runs after a skip too and repeats the test.
        if (IsSkipped()) return;
        platform::setClock(&clock);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        TouchRegistry::clear();
        menu = std::make_unique<EntityMenu>("buttons.bin", MenuDescription{}, false);
        menu->registerAction("Count", new Counter(calls));
    }
    void TearDown() override {
        if (IsSkipped()) return;
        // The menu goes first, while the batch and clock its elements use are still set. The
        // textures are purged last, once the deleted elements no longer hold them.
        menu.reset();
        TouchRegistry::clear();
        spriteBatch = nullptr;
        platform::setClock(nullptr);
        purgeUnreferencedTextures();
    }

    // One game step: the update, then a drawn frame; time moves on by a frame of 50 fps.
    void step() {
        menu->update();
        testgl::beginFrame();
        menu->draw();
        spriteBatch->flush();
        // The clock moves after the draw, so the update of step s sees (s - 1) * 25 ms since the
        // start: 0 ms in step 1, 75 ms in step 4.
        clock.advanceMs(25);
    }

    platform::ManualClock clock{100000};
    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<EntityMenu> menu;
    // Raised by the "Count" action; a test that runs several cases has to zero it before each.
    int calls = 0;
};

} // namespace

TEST_F(MenuButtonsGl, ActionsWaitForAPressAnimationThatEndsAndNotForOneThatNeverDoes) {
    archive.add("menutest/dot.png", solidPng(8, 8, 255, 255, 255));
    archive.add("menutest/press_once.bin", writeAnimFile(animation({{-1, 50, 4}}, "menutest/dot")));
    archive.add("menutest/press_loop.bin", writeAnimFile(animation({{0, 50, 4}}, "menutest/dot")));
    archive.add("menutest/press_still.bin", writeAnimFile(animation({{-1, 0, 4}}, "menutest/dot")));
    archive.write();
    struct Case {
        const char* path;
        bool waits;
    };
    for (const Case c : {Case{"menutest/press_once.bin", true}, Case{"menutest/press_loop.bin", false},
                         Case{"menutest/press_still.bin", false}}) {
        MenuButtonRecord r = buttonRecord(c.path, 200, 200, 40, 40, {"Count"});
        // Without this word the picture would not be the AESprite that the cast below requires.
        r.picture.layout.words[kLayoutSpriteAnimated] = 1;
        auto* b = new MenuButtonElement(menu.get(), r, false);
        menu->addElement(b);
        calls = 0;
        b->activate();
        auto* press = dynamic_cast<AESprite*>(b->sprite ? b->sprite->picture : nullptr);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->playing_, 1);
        // Stays -1 if the actions do not run within 12 steps, which fails either expectation
        // below.
        int ranAt = -1;
        for (int s = 1; s <= 12 && ranAt < 0; ++s) {
            step();
            if (calls) ranAt = s;
        }
        if (c.waits) EXPECT_GE(ranAt, 4) << c.path << ": runs once the four frames have played";
        else EXPECT_EQ(ranAt, 1) << c.path << ": a play that never ends counts as idle";
        // Deletes this case's button, so `b` and `press` must not be used after it.
        menu->deleteElements();
        menu->registerAction("Count", new Counter(calls));
        // Drawing counts the menu's action cooldown down; without these draws the cooldown left by
        // this case could hold up the next button's actions.
        for (int i = 0; i < 5; ++i) menu->draw();
    }
}

TEST_F(MenuButtonsGl, SplashShowsItsPicturesInTurnThenRunsItsActions) {
    // Index 2 gets no file, so its picture stays null and the sequence has to jump from 1 to 3.
    archive.add(splashPictureName(0), solidPng(8, 8, 255, 0, 0));
    archive.add(splashPictureName(1), solidPng(60, 30, 0, 255, 0)); // in a 64 x 32 texture
    archive.add(splashPictureName(3), solidPng(16, 16, 0, 0, 255));
    archive.write();
    MenuSplashRecord r;
    r.button = buttonRecord("", 0, 0, 1024, 768, {"Count"});
    r.showMs = 48;
    r.fadeMs = 16;
    auto* splash = new MenuSplashElement(menu.get(), r);
    menu->addElement(splash);
    ASSERT_NE(splash->pictures[0], nullptr);
    EXPECT_EQ(splash->pictures[2], nullptr);
    EXPECT_EQ(splash->current, 1) << "picture 0 is loaded but not shown";

    std::vector<int> shown;
    int ranAt = -1;
    // The limit of 40 steps is 1000 ms of clock time; a splash that gets stuck leaves ranAt at -1
    // and fails instead of looping forever.
    for (int s = 1; s <= 40 && ranAt < 0; ++s) {
        step();
        // Only changes are recorded, so a picture shown for several steps appears once. The
        // closing kSplashPictureCount is the index past the last picture, which marks the end.
        if (shown.empty() || shown.back() != splash->current) shown.push_back(splash->current);
        // The second step's update sees 25 ms, more than the 16 ms fade. Centred on (512, 384),
        // the image spans about x 482 to 542 and y 369 to 399, so (483, 370) is inside while x 543
        // and y 400 are outside.
        if (s == 2) {
            // Fully faded in, the 60 x 30 image is centred on the screen.
            EXPECT_EQ(testgl::readPixel(512, 384).g, 255);
            EXPECT_EQ(testgl::readPixel(512 - 29, 384 - 14).g, 255);
            EXPECT_EQ(testgl::readPixel(512 + 31, 384).g, 0);
            EXPECT_EQ(testgl::readPixel(512, 384 + 16).g, 0);
        }
        if (calls) ranAt = s;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 3, kSplashPictureCount}));
    EXPECT_GT(ranAt, 0) << "the splash runs its actions after the last picture";
}

TEST_F(MenuButtonsGl, SplashWithOnlyPictureZeroRunsItsActionsAtOnce) {
    archive.add(splashPictureName(0), solidPng(8, 8, 255, 0, 0));
    archive.write();
    MenuSplashRecord r;
    r.button = buttonRecord("", 0, 0, 1024, 768, {"Count"});
    r.showMs = 1000;
    auto* splash = new MenuSplashElement(menu.get(), r);
    menu->addElement(splash);
    // With nothing to show after picture 0, the splash starts at its end index. One update then
    // runs the actions although the clock has not moved and showMs is 1000.
    EXPECT_EQ(splash->current, kSplashPictureCount);
    menu->update();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuButtonsGl, ProfileShowsItsSlotsTextAndFiresOnTheSecondRelease) {
    TempDir saves;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv returned. Afterwards `old` only
    // tells whether the variable was set.
    const std::string oldValue = old ? old : "";
    // Has to come before the first save, so that the slot files land in the temporary directory.
    setenv("XDG_DATA_HOME", saves.path().c_str(), 1);
    archive.add("game/data/text/en.utf8", writeTextFile({"zero", "Level two"}));
    archive.write();
    LocalizationManager::getInstance()->loadLanguage(0);
    {
        // A separate object, not the shared instance, writes slot 2; its text number 1 picks
        // "Level two" from the two texts above.
        AdventureSaveDataC two;
        two.slot_ = 2;
        two.setNewProfileValues();
        two.textTransID = 1;
        two.save();
    }
    AdventureSaveDataC* inUse = AdventureSaveDataC::getInstance();
    inUse->slot_ = 1;
    inUse->setNewProfileValues();
    // Never saved, so the value would be lost if the button read slot 2 through the shared
    // instance.
    inUse->savedMoney = 77; // in memory only

    MenuProfileRecord r;
    r.button = buttonRecord("", 300, 200, 100, 40, {"Count"});
    r.profileSlot = 2;
    auto* profile = new MenuProfile(menu.get(), r);
    menu->addElement(profile);
    EXPECT_EQ(profile->levelText, utf8ToWide("Level two"));
    // The text is placed at the record's position plus the full size: 300 + 100 = 400 and 200 + 40
    // = 240.
    EXPECT_FLOAT_EQ(profile->textX, 300.0f + 100.0f);
    EXPECT_FLOAT_EQ(profile->textY, 200.0f + 40.0f);
    // The profile in use is left as it was.
    EXPECT_EQ(inUse->slot_, 1);
    EXPECT_EQ(inUse->savedMoney, 77);

    // A slot without a save names text 518, which this text store lacks: no text.
    r.profileSlot = 3;
    auto* empty = new MenuProfile(menu.get(), r);
    menu->addElement(empty);
    EXPECT_TRUE(empty->levelText.empty());
    step();

    for (int i = 0; i < 26; ++i) menu->update();
    TouchRegistry::touchUp(300, 200);
    EXPECT_EQ(profile->activated, 0) << "the first release arms it";
    TouchRegistry::touchUp(300, 200);
    EXPECT_EQ(profile->activated, 1);

    // The menu is deleted before the save data and texts its elements were built from; the reset
    // in TearDown then finds it already empty.
    menu.reset();
    AdventureSaveDataC::destroyInstance();
    LocalizationManager::deleteInstance();
    // A variable that was not set is removed again rather than left as an empty string.
    if (old) setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}
