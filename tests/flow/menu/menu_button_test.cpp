// Menu buttons without pictures (nothing needs GL): when presses and releases arm and fire
// a button, the grace of a new menu, the wait for the button's own click, the five-frame
// start rule between two buttons, the touch rectangle, and the timer and campaign variants.
// Pictures, press animations, splashes and profiles are in menu_buttons_gltest.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_expansion_button_element.h"
#include "flow/menu/menu_timer_element.h"
#include "flow/touch/touch_region.h"
#include "save/save_data.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/wav_writer.h"
#include "world/campaign_state.h"

using namespace qor;

namespace {

constexpr const char* kClick = "game/data/audio/sounds/click.wav";

// A voice that plays until the test says it has finished.
class FakeVoice : public SoundVoice {
public:
    void setBuffer(const sf::SoundBuffer*) override {}
    void setVolume(float v) override { volume = v; }
    void play() override { playing = true; }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    float volume = -1.0f;
    bool playing = false;
};

// Counts its calls.
struct Counter : MenuFunctor {
    explicit Counter(int& calls) : calls(calls) {}
    int operator()(MenuElement*, int, int) override { return ++calls, 1; }
    int& calls;
};

MenuButtonRecord buttonAt(s32 x, s32 y, s32 w, s32 h, std::initializer_list<const char*> actionNames = {"Count"}) {
    MenuButtonRecord r;
    r.picture.layout.words[kLayoutSpriteX] = x;
    r.picture.layout.words[kLayoutSpriteY] = y;
    r.picture.layout.words[kLayoutSpriteWidth] = w;
    r.picture.layout.words[kLayoutSpriteHeight] = h;
    r.state.visible = 1;
    r.state.enabled = 1;
    r.actions.allocate(static_cast<u32>(actionNames.size()));
    u32 i = 0;
    for (const char* name : actionNames) r.actions[i++].action = name;
    return r;
}

class MenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<s16> pcm(441, 1000);
        archive.add(kClick, encodeWav(pcm, 22050, 1));
        archive.write();
        sounds = std::make_unique<SoundManager>([this] {
            auto v = std::make_unique<FakeVoice>();
            voices.push_back(v.get());
            return v;
        });
        soundManager = sounds.get();
        TouchRegistry::clear();
        menu = std::make_unique<EntityMenu>("buttons.bin", MenuDescription{}, false);
        menu->registerAction("Count", new Counter(calls));
    }
    void TearDown() override {
        menu.reset();
        TouchRegistry::clear();
        soundManager = nullptr;
        sounds.reset();
    }

    template <class T, class... Args>
    T* add(Args&&... args) {
        auto* e = new T(menu.get(), std::forward<Args>(args)...);
        menu->addElement(e);
        return e;
    }

    ArchiveFixture archive;
    std::vector<FakeVoice*> voices;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<EntityMenu> menu;
    int calls = 0;
};

} // namespace

TEST_F(MenuButtonTest, PressesAndReleasesArmAndFireByTheTable) {
    struct Case {
        bool ignoreFirstRelease, activateOnPress, advance;
        int appear;
        int firesAt; // 0 the press, 1 the first release, 2 the second; -1 never
    };
    const Case cases[] = {
        // In the grace nothing arms or fires a button.
        {false, false, false, 25, -1},
        {true, false, false, 25, -1},
        {false, true, false, 25, -1},
        {true, false, true, 25, -1},
        // Armed from the start unless it ignores the menu's first release.
        {false, false, false, 26, 1},
        {true, false, false, 26, 2},
        // A button that advances a dialog is armed all the same.
        {true, false, true, 26, 1},
        {false, false, true, 26, 1},
        // activateOnPress: the press fires, releases do nothing.
        {false, true, false, 26, 0},
        {true, true, false, 26, 0},
        {true, true, true, 26, 0},
    };
    menu->registerAction("AdvanceElement", new Counter(calls));
    for (const Case& c : cases) {
        TouchRegistry::clear();
        MenuButtonRecord r =
            c.advance ? buttonAt(100, 100, 40, 20, {"Count", "AdvanceElement"}) : buttonAt(100, 100, 40, 20);
        r.activateOnPress = c.activateOnPress ? 1 : 0;
        MenuButtonElement b(menu.get(), r, c.ignoreFirstRelease);
        b.appearCounter = c.appear;
        int firedAt = -1;
        for (int event = 0; event < 3 && firedAt < 0; ++event) {
            if (event == 0) TouchRegistry::touchDown(100, 100);
            else TouchRegistry::touchUp(100, 100);
            if (b.activated) firedAt = event;
        }
        EXPECT_EQ(firedAt, c.firesAt) << "ignore " << c.ignoreFirstRelease << " onPress " << c.activateOnPress
                                      << " advance " << c.advance << " appear " << c.appear;
    }
}

TEST_F(MenuButtonTest, ButtonsFireOnlyAfterTheGraceOfUpdates) {
    auto* b = add<MenuButtonElement>(buttonAt(100, 100, 40, 20), false);
    for (int i = 0; i < 25; ++i) {
        menu->update();
        TouchRegistry::touchUp(100, 100);
    }
    EXPECT_EQ(b->activated, 0);
    EXPECT_EQ(calls, 0);
    menu->update();
    TouchRegistry::touchUp(100, 100);
    EXPECT_EQ(b->activated, 1);
    // Without a picture or a click the button is idle at once: the next update runs it.
    menu->update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->activated, 0);
    EXPECT_EQ(b->lastResult, 1);
    // Nothing to draw, and drawing is safe.
    menu->draw();
}

TEST_F(MenuButtonTest, ActionsWaitForTheButtonsOwnClick) {
    sounds->soundVolume = 0.5f;
    MenuButtonRecord r = buttonAt(100, 100, 40, 20);
    r.clickSound = kClick;
    auto* b = add<MenuButtonElement>(r, false);
    b->appearCounter = 26;
    b->activate();
    ASSERT_EQ(b->sound.voice, 0);
    // The click plays at the sound volume x 10.
    EXPECT_FLOAT_EQ(voices[0]->volume, 5.0f);
    for (int i = 0; i < 3; ++i) menu->update();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(b->isIdle());
    // Its voice now plays another sound: the button's own play has ended.
    voices[0]->playing = false;
    Sound other(kClick);
    other.play(1.0f);
    ASSERT_EQ(other.voice, 0);
    EXPECT_TRUE(b->isIdle());
    menu->update();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuButtonTest, WithoutASoundDeviceTheClickIsNotWaitedFor) {
    SoundManager silent([] { return std::make_unique<FakeVoice>(); }, false);
    soundManager = &silent;
    MenuButtonRecord r = buttonAt(100, 100, 40, 20);
    r.clickSound = kClick;
    auto* b = add<MenuButtonElement>(r, false);
    b->appearCounter = 26;
    b->activate();
    EXPECT_EQ(b->sound.voice, -1);
    EXPECT_TRUE(b->isIdle());
    menu->update();
    EXPECT_EQ(calls, 1);
    soundManager = sounds.get();
}

TEST_F(MenuButtonTest, TwoButtonsWithinFiveDrawnFramesRunOnlyTheFirst) {
    auto* first = add<MenuButtonElement>(buttonAt(100, 100, 40, 20), false);
    auto* second = add<MenuButtonElement>(buttonAt(300, 100, 40, 20), false);
    first->activate();
    second->activate();
    menu->update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first->lastResult, 1);
    // The second is cleared all the same, and a refused start is result 0.
    EXPECT_EQ(second->activated, 0);
    EXPECT_EQ(second->lastResult, 0);
    for (int frame = 0; frame < 4; ++frame) menu->draw();
    second->activate();
    menu->update();
    EXPECT_EQ(calls, 1);
    menu->draw();
    second->activate();
    menu->update();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(second->lastResult, 1);
}

TEST_F(MenuButtonTest, TouchRectangleIsCentredAndShiftedForAnimations) {
    struct Case {
        s32 x, y, w, h, animated, vertical, horizontal;
        const char* image;
        int left, top;
    };
    const Case cases[] = {
        {100, 200, 40, 20, 0, 3, 0, "pic", 80, 190},
        {100, 200, 41, 21, 0, 3, 0, "pic", 80, 190},      // halves by shifts
        {-100, 50, 40, 20, 0, 4, 2, "pic", 392, 424},     // anchored on the centre
        {-100, -50, 40, 20, 0, 5, 1, "pic", 904, 708},    // anchored bottom right
        {100, 200, 40, 20, 1, 3, 0, "anim.bin", 60, 190}, // an animation is drawn from x - w / 2
        {100, 200, 40, 20, 1, 3, 0, "", 80, 190},         // without a picture there is no shift
        {100, 200, -7, 20, 0, 3, 0, "pic", 104, 190},     // a negative width shifts arithmetically
    };
    for (const Case& c : cases) {
        MenuSpriteRecord p;
        p.image = c.image;
        s32* w = p.layout.words;
        w[kLayoutSpriteX] = c.x;
        w[kLayoutSpriteY] = c.y;
        w[kLayoutSpriteWidth] = c.w;
        w[kLayoutSpriteHeight] = c.h;
        w[kLayoutSpriteAnimated] = c.animated;
        w[kLayoutVerticalAnchor] = c.vertical;
        w[kLayoutHorizontalAnchor] = c.horizontal;
        const MenuTouchRect r = buttonTouchRect(p);
        EXPECT_EQ(r.x, c.left) << c.x << "," << c.y << " " << c.image;
        EXPECT_EQ(r.y, c.top) << c.x << "," << c.y << " " << c.image;
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
    }
    // The button's region: that rectangle, above the HUD, following the button's visibility.
    auto* b = add<MenuButtonElement>(buttonAt(100, 200, 40, 20), false);
    TouchRegion* region = b->region();
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->priority, kMenuButtonTouchPriority);
    EXPECT_EQ(region->x, 80);
    EXPECT_EQ(region->y, 190);
    b->setVisible(false);
    EXPECT_EQ(region->enabled, 0);
    b->activate();
    EXPECT_EQ(b->activated, 0) << "a hidden button does not activate";
    b->setTouchEnabled(true);
    EXPECT_EQ(b->MenuElement::visible, 1);
    EXPECT_EQ(region->enabled, 1);
}

TEST_F(MenuButtonTest, TimerFiresAtItsSecondUpdateAndAfterEachRun) {
    MenuTimerRecord r;
    r.button = buttonAt(0, 0, 0, 0);
    r.frameLimit = 0;
    auto* t = add<MenuTimerElement>(r);
    std::vector<int> activatedAt, ranAt;
    for (int update = 1; update <= 12; ++update) {
        const int before = calls;
        menu->update();
        menu->draw(); // one drawn frame per update counts the cooldown down
        if (t->activated) activatedAt.push_back(update);
        if (calls > before) ranAt.push_back(update);
    }
    // Activated at update 2; each update after a run activates it again, and the five-frame
    // cooldown lets a run start at every fifth update.
    ASSERT_FALSE(activatedAt.empty());
    EXPECT_EQ(activatedAt.front(), 2);
    EXPECT_EQ(ranAt, (std::vector<int>{3, 8}));

    r.frameLimit = 3;
    MenuTimerElement later(menu.get(), r);
    for (int update = 1; update <= 4; ++update) later.update();
    EXPECT_EQ(later.activated, 0);
    later.update();
    EXPECT_EQ(later.activated, 1);
}

TEST_F(MenuButtonTest, CampaignButtonFiresOnTheFirstReleaseAndTakesOnlyCampaigns0To31) {
    struct Case {
        s32 selection;
        int campaign;
    };
    const Case cases[] = {{1, 1}, {0, 0}, {31, 31}, {32, 7}, {-1, 7}, {1000, 7}};
    for (const Case& c : cases) {
        TouchRegistry::clear();
        currentCampaign = 7;
        MenuExpansionRecord r;
        r.button = buttonAt(100, 100, 40, 20);
        r.selectionId = c.selection;
        MenuExpansionButtonElement e(menu.get(), r);
        e.appearCounter = 26;
        testing::internal::CaptureStdout();
        TouchRegistry::touchUp(100, 100);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(e.activated, 1) << c.selection;
        EXPECT_EQ(currentCampaign, c.campaign) << c.selection;
        const bool taken = c.selection >= 0 && c.selection < AdventureSaveDataC::kCampaignSlots;
        EXPECT_EQ(out.empty(), taken) << out;
    }
    currentCampaign = 0;
}
