// The option controls with real pictures and settings: the slider's value from a press and
// its one stored action per change, the check box's toggle and what it stores, and the
// key-binding button's capture, swap and pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_check_box.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_key_bind_element.h"
#include "flow/menu/menu_slider_element.h"
#include "flow/touch/touch_region.h"
#include "save/save_data.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "tests/flow/menu/menu_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"

using namespace qor;
using namespace menufix;

namespace {

class MenuControlsGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        const char* old = std::getenv("XDG_DATA_HOME");
        hadOld = old != nullptr;
        if (old) oldValue = old;
        setenv("XDG_DATA_HOME", saves.path().c_str(), 1);
        loadSettings();
        archive.add("menutest/bar.png", solidPng(200, 64, 90, 90, 90));
        archive.add("menutest/knob.png", solidPng(16, 16, 255, 255, 0));
        archive.add(std::string(kCheckBoxPictures[0]) + ".png", solidPng(32, 32, 255, 0, 0));
        archive.add(std::string(kCheckBoxPictures[1]) + ".png", solidPng(32, 32, 0, 255, 0));
        for (const char* p : kKeyBindPictures) archive.add(std::string(p) + ".png", solidPng(16, 16, 0, 0, 255));
        archive.write();
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        TouchRegistry::clear();
        clearKeys();
        menu = std::make_unique<EntityMenu>("controls.bin", MenuDescription{}, false);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        menu.reset();
        clearKeys();
        TouchRegistry::clear();
        spriteBatch = nullptr;
        delete settings;
        settings = nullptr;
        if (hadOld) setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        purgeUnreferencedTextures();
    }

    // A slider on the bar at (300, 400), 200 wide and 64 high, running `actions`.
    MenuSliderElement* slider(std::initializer_list<const char*> actions, bool withBar = true) {
        MenuSliderRecord r;
        r.bar.image = withBar ? "menutest/bar" : "";
        r.knob.image = "menutest/knob";
        s32* w = r.bar.layout.words;
        w[kLayoutSpriteX] = 300;
        w[kLayoutSpriteY] = 400;
        w[kLayoutSpriteWidth] = 200;
        w[kLayoutSpriteHeight] = 64;
        r.state.visible = r.state.enabled = 1;
        r.actions.allocate(static_cast<u32>(actions.size()));
        u32 i = 0;
        for (const char* a : actions) r.actions[i++].action = a;
        auto* s = new MenuSliderElement(menu.get(), r);
        menu->addElement(s);
        return s;
    }
    void draw() {
        testgl::beginFrame();
        menu->draw();
        spriteBatch->flush();
    }

    TempDir saves;
    bool hadOld = false;
    std::string oldValue;
    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<EntityMenu> menu;
};

} // namespace

TEST_F(MenuControlsGl, SliderValueComesFromThePressOnTheBar) {
    std::vector<int> stored;
    menu->registerAction("Store", new ArgLog(stored, 0));
    MenuSliderElement* s = slider({"Store"});
    ASSERT_NE(s->barSprite, nullptr);
    EXPECT_EQ(s->barImageWidth, 200);
    EXPECT_FLOAT_EQ(s->barSprite->position_.x, 400.0f);
    // The touch rectangle reaches a quarter of the width before the bar.
    ASSERT_NE(s->region(), nullptr);
    EXPECT_EQ(s->region()->x, 250);
    EXPECT_EQ(s->region()->y, 368);
    EXPECT_EQ(s->region()->w, 300);
    EXPECT_EQ(s->region()->h, 64);
    EXPECT_EQ(s->region()->priority, 1);
    struct Case {
        float x, y;
        int value; // 77 = the value before, kept
    };
    const Case cases[] = {
        {250, 400, 0},   {299, 400, 0},  {300, 400, 0},  {400, 400, 50}, {499, 400, 99}, {500, 400, 100},
        {540, 400, 100}, {400, 368, 50}, {400, 431, 50}, {400, 367, 77}, {400, 432, 77}, // above or below the rows the press reads
    };
    for (const Case& c : cases) {
        s->value = 77;
        stored.clear();
        for (int i = 0; i < 5; ++i) menu->draw();
        s->onTouchDown(c.x, c.y);
        EXPECT_EQ(s->value, c.value) << c.x << "," << c.y;
        EXPECT_EQ(s->changed, 1);
        menu->update();
        EXPECT_EQ(stored, (std::vector<int>{c.value})) << c.x << "," << c.y << ": the actions run all the same";
        EXPECT_EQ(s->changed, 0);
    }
    // Releases do nothing; a hidden slider takes no press.
    s->onTouchUp(400, 400);
    EXPECT_EQ(s->changed, 0);
    s->setVisible(false);
    EXPECT_EQ(s->region()->enabled, 0);
    s->onTouchDown(300, 400);
    EXPECT_EQ(s->changed, 0);
}

TEST_F(MenuControlsGl, SliderStoresEachChangeOnceThroughItsFirstAction) {
    std::vector<int> first, second;
    menu->registerAction("First", new ArgLog(first, 40));
    menu->registerAction("Second", new ArgLog(second, 0));
    MenuSliderElement* s = slider({"First", "Second"});
    // The first update asks the first action for the stored value.
    menu->update();
    EXPECT_EQ(first, (std::vector<int>{-1}));
    EXPECT_EQ(s->value, 40);
    first.clear();

    // A press while a change waits is ignored.
    s->onTouchDown(400, 400);
    s->onTouchDown(300, 400);
    EXPECT_EQ(s->value, 50);
    // In the cooldown the change waits (the knob shows it, nothing is stored yet) ...
    menu->actionCooldown = 2;
    menu->update();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(s->changed, 1);
    s->onTouchDown(500, 400);
    EXPECT_EQ(s->value, 50) << "still waiting";
    draw();
    draw();
    // ... and is stored once the cooldown is over; only the first of the two actions runs.
    menu->update();
    EXPECT_EQ(first, (std::vector<int>{50}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(s->changed, 0);

    // The knob follows the value.
    for (int value : {0, 50, 100}) {
        s->value = value;
        draw();
        EXPECT_FLOAT_EQ(s->knobSprite->position_.x, 300.0f + 2.0f * value) << value;
        EXPECT_FLOAT_EQ(s->knobSprite->position_.y, 400.0f);
    }
    s->value = 100;
    draw();
    EXPECT_EQ(testgl::readPixel(500, 400).g, 255) << "the knob at the bar's right end";
}

TEST_F(MenuControlsGl, SliderAsksTheVolumeSettingAndHoldsWhatItGets) {
    // A real title menu context answers the query from the settings.
    MenuContext ctx("none");
    menu->registerAction("SoundVolume", new ClassMenuFunctor<MenuContext>(&ctx, &MenuContext::actionSoundVolume));
    std::vector<int> log;
    menu->registerAction("Wild", new ArgLog(log, 250));
    menu->registerAction("Negative", new ArgLog(log, -9));
    MenuSliderElement* volume = slider({"SoundVolume"});
    MenuSliderElement* wild = slider({"Wild"});
    MenuSliderElement* negative = slider({"Negative"});
    MenuSliderElement* unknown = slider({"NoSuchAction"});
    MenuSliderElement* none = slider({});
    menu->update();
    EXPECT_EQ(volume->value, 100);
    EXPECT_EQ(wild->value, 100);
    EXPECT_EQ(negative->value, 0);
    EXPECT_EQ(unknown->value, 0) << "an unknown action is not called";
    EXPECT_EQ(none->value, 0);
    // A press stores through the action: 40 is stored as the sound setting.
    volume->onTouchDown(380, 400);
    EXPECT_EQ(volume->value, 40);
    menu->update();
    EXPECT_EQ(settingValue(kSettingSound), 40);
    menu.reset();
    AdventureSaveDataC::destroyInstance();
}

TEST_F(MenuControlsGl, SliderWithoutABarIgnoresPresses) {
    std::vector<int> stored;
    menu->registerAction("Store", new ArgLog(stored, 0));
    MenuSliderElement* s = slider({"Store"}, false);
    EXPECT_EQ(s->barSprite, nullptr);
    EXPECT_EQ(s->knobSprite, nullptr);
    menu->update();
    s->onTouchDown(300, 400);
    EXPECT_EQ(s->changed, 0);
    menu->update();
    EXPECT_EQ(stored, (std::vector<int>{-1}));
    draw();
}

TEST_F(MenuControlsGl, CheckBoxTogglesOnlyWhatItsActionsAccept) {
    struct Case {
        int result;        // what the action answers
        bool refused;      // the menu's cooldown refuses the start
        s32 stored;        // the setting before
        s32 value;         // the box after the click
        s32 afterDeletion; // the setting once the menu is gone
    };
    const Case cases[] = {
        {1, false, 0, 1, 1}, {1, false, 1, 0, 0}, {2, false, 0, 1, 1}, {0, false, 0, 0, 0}, // refused by its action
        {1, true, 0, 0, 0},  // refused by the menu: nothing ran
        {1, false, 5, 0, 0}, // any non-zero setting is ticked
    };
    for (const Case& c : cases) {
        menu = std::make_unique<EntityMenu>("box.bin", MenuDescription{}, false);
        int calls = 0;
        menu->registerAction("Toggle", new Counter(calls, c.result));
        settingValue("box_setting") = c.stored;
        MenuCheckBoxRecord r;
        r.button = buttonRecord("", 500, 300, 100, 40, {"Toggle"});
        r.settingKey = "box_setting";
        auto* box = new MenuCheckBox(menu.get(), r);
        menu->addElement(box);
        if (c.refused) menu->actionCooldown = 3;
        box->activate();
        menu->update();
        EXPECT_EQ(calls, c.refused ? 0 : 1);
        EXPECT_EQ(box->value, c.value) << c.result << " " << c.refused << " " << c.stored;
        EXPECT_EQ(settingValue("box_setting"), c.stored) << "stored only at deletion";
        menu.reset();
        EXPECT_EQ(settingValue("box_setting"), c.afterDeletion) << c.result << " " << c.refused << " " << c.stored;
    }
}

TEST_F(MenuControlsGl, CheckBoxLeavesASettingChangedElsewhereAndDrawsAtTheRightEdge) {
    int calls = 0;
    menu->registerAction("Toggle", new Counter(calls, 1));
    settingValue(kSettingWindowed) = 0;
    MenuCheckBoxRecord r;
    r.button = buttonRecord("", 500, 300, 100, 40, {"Toggle"});
    r.settingKey = kSettingWindowed;
    auto* box = new MenuCheckBox(menu.get(), r);
    menu->addElement(box);
    draw();
    // Unticked: the red picture's right edge on the rectangle's (450 + 100).
    EXPECT_FLOAT_EQ(box->pictures[0]->position_.x + box->pictures[0]->sourceRect_[2] / 2, 550.0f);
    EXPECT_FLOAT_EQ(box->pictures[1]->position_.x, -500.0f);
    EXPECT_EQ(testgl::readPixel(548, 300).r, 255);
    EXPECT_EQ(testgl::readPixel(520, 300).r, 255);
    EXPECT_EQ(testgl::readPixel(552, 300).r, 0);
    EXPECT_EQ(testgl::readPixel(515, 300).r, 0);
    box->activate();
    menu->update();
    draw();
    EXPECT_EQ(testgl::readPixel(548, 300).g, 255);
    EXPECT_EQ(testgl::readPixel(548, 300).r, 0);
    // A click in the cooldown is refused: the box stays as the last run left it.
    box->activate();
    menu->update();
    EXPECT_EQ(box->value, 1);
    EXPECT_EQ(calls, 1);
    box->activate();
    for (int i = 0; i < 5; ++i) menu->draw();
    menu->update();
    EXPECT_EQ(box->value, 0) << "toggled back by a later click";
    // The window mode changes while the box is shown (Alt+Return): the box did not change
    // it, so the box stores nothing.
    settingValue(kSettingWindowed) = 1;
    menu.reset();
    EXPECT_EQ(settingValue(kSettingWindowed), 1);
}

TEST_F(MenuControlsGl, KeyBindingCapturesSwapsAndStoresAtOnce) {
    auto binding = [&](const char* action, s32 x) {
        MenuKeyBindRecord r;
        r.button = buttonRecord("", x, 300, 80, 40);
        r.actionKey = action;
        auto* e = new MenuKeyBindElement(menu.get(), r);
        menu->addElement(e);
        return e;
    };
    MenuKeyBindElement* up = binding(kSettingMoveUp, 200);
    MenuKeyBindElement* left = binding(kSettingMoveLeft, 400);
    EXPECT_EQ(up->key, 119);
    EXPECT_EQ(left->key, 97);
    auto press = [&](std::initializer_list<int> codes) {
        for (int k : codes) keysPressed[k] = true;
        menu->update();
        clearKeys();
    };

    up->activate();
    EXPECT_EQ(up->waiting, 1);
    press({120});
    EXPECT_EQ(up->key, 120);
    EXPECT_EQ(up->waiting, 0);
    EXPECT_EQ(settingValue(kSettingMoveUp), 120) << "stored at once";

    // Another binding's key: the two swap.
    up->activate();
    press({97});
    EXPECT_EQ(up->key, 97);
    EXPECT_EQ(left->key, 120);
    EXPECT_EQ(settingValue(kSettingMoveUp), 97);
    EXPECT_EQ(settingValue(kSettingMoveLeft), 120);

    // Escape, Return, the digits and Tab are not taken: still waiting.
    up->activate();
    press({kKeyEscape, kKeyReturn, 48, 53, 57, 280});
    EXPECT_EQ(up->waiting, 1);
    EXPECT_EQ(up->key, 97);
    // Of two keys in one step the highest stays bound.
    press({98, 293});
    EXPECT_EQ(up->key, 293);
    EXPECT_EQ(settingValue(kSettingMoveUp), 293);

    // A second binding cancels the first one's capture.
    up->activate();
    left->activate();
    EXPECT_EQ(up->waiting, 0);
    EXPECT_EQ(left->waiting, 1);
    press({277});
    EXPECT_EQ(left->key, 277);
    EXPECT_EQ(up->key, 293);

    // Pictures: a named key on a large one, a waiting button on its pressed one.
    left->activate();
    draw();
    EXPECT_FLOAT_EQ(left->pictures[2]->position_.x, static_cast<float>(left->centreX));
    EXPECT_FLOAT_EQ(left->pictures[3]->position_.x, static_cast<float>(-left->centreX));
    EXPECT_FLOAT_EQ(up->pictures[3]->position_.x, static_cast<float>(up->centreX)) << "Up is named";
    EXPECT_EQ(testgl::readPixel(400, 300).b, 255);
}

TEST(MenuKeyLabels, NamesPicturesAndAcceptedCodes) {
    EXPECT_EQ(keyLabel(120), "x");
    EXPECT_EQ(keyLabel(277), "Space");
    EXPECT_EQ(keyLabel(280), "Tab");
    EXPECT_EQ(keyLabel(291), "Left");
    EXPECT_EQ(keyLabel(292), "Right");
    EXPECT_EQ(keyLabel(293), "Up");
    EXPECT_EQ(keyLabel(294), "Down");
    EXPECT_EQ(keyLabel(233), "\xc3\xa9");
    EXPECT_EQ(keyLabel(0), "");
    EXPECT_EQ(keyLabel(-5), "");
    EXPECT_EQ(keyBindPictureIndex(true, false), 0);
    EXPECT_EQ(keyBindPictureIndex(false, false), 1);
    EXPECT_EQ(keyBindPictureIndex(true, true), 2);
    EXPECT_EQ(keyBindPictureIndex(false, true), 3);
    for (int k : {97, 122, 255, 277, 291, 294}) EXPECT_TRUE(isBindableKey(k)) << k;
    for (int k : {96, 48, 57, 256, 278, 280, 290, 295, 320}) EXPECT_FALSE(isBindableKey(k)) << k;
}
