// The HUD built from the game's own archive: its layout after each build frame and its
// teardown by frame, the buttons against a context manager with a running test level (pause,
// map, weapon, special), the services through the test context, the carry-over, and what
// the built HUD puts on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/render/gl_state.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/game/context_manager.h"
#include "flow/hud/hud.h"
#include "flow/touch/touch_region.h"
#include "save/settings.h"
#include "script/script_game_link.h"
#include "tests/flow/game/test_contexts.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tests/support/png_decode.h"
#include "world/campaign_state.h"
#include "world/combat/combat_character_entity.h"
#include "world/combat/weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/player/player_combat_character_entity.h"

using namespace qor;

namespace {

const std::string kBuiltData = (std::filesystem::path(DRAVOLIN_BINARY_DIR) / "data.bin").string();

// A combat character with six weapons, of which those set in `stocked` have ammunition.
struct FakePlayer : PlayerCombatCharacterEntity {
    explicit FakePlayer(std::initializer_list<bool> stocked) : PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0) {
        auto** array = new WeaponEntity*[6];
        auto it = stocked.begin();
        for (int i = 0; i < 6; ++i, ++it) array[i] = new WeaponEntity(10, *it ? 5 : 0, 10, 1, 2, 0, 0, 0, 100);
        setWeapons(array, 6);
    }
    void selectWeapon(int index, int addAmmo) override {
        ++selects;
        PlayerCombatCharacterEntity::selectWeapon(index, addAmmo);
    }
    int current() const { return currentWeaponIndex(); }
    /// Only weapon `index` keeps ammunition.
    void stockOnly(int index) {
        for (int i = 0; i < 6; ++i) weapons[i]->ammo = i == index ? 5 : 0;
    }
    int selects = 0;
};

// The region rectangle and state of a widget.
struct RegionState {
    int x, y, w, h, priority;
    bool enabled;
    bool operator==(const RegionState&) const = default;
};
RegionState regionOf(const ITouchable& t) {
    const TouchRegion* r = t.region();
    if (!r) return {-1, -1, -1, -1, -1, false};
    return {r->x, r->y, r->w, r->h, r->priority, r->enabled != 0};
}
std::ostream& operator<<(std::ostream& o, const RegionState& r) {
    return o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ") priority " << r.priority
             << (r.enabled ? " on" : " off");
}

class HudGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        setArchivePath(kBuiltData);
        LocalizationManager::getInstance()->loadLanguage(0);
        platform::setClock(&clock);
        TouchRegistry::clear();
        spriteBatch = new SpriteBatch();
        settings = new SaveBagWriter(temp.file("settings.bin"));
        settingValue("player_switch_weapon") = 114;
        settingValue("player_special_attack") = kKeySpace;
        clearKeys();
        mouseWheelMoved = 0;
        currentCampaign = kCampaignAdventure;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        destroyManager();
        hud.reset();
        delete spriteBatch;
        spriteBatch = nullptr;
        EXPECT_TRUE(TouchRegistry::validate());
        TouchRegistry::clear();
        delete settings;
        settings = nullptr;
        clearKeys();
        mouseWheelMoved = 0;
        thePlayer = nullptr;
        gameServices = nullptr;
        currentCampaign = kCampaignAdventure;
        platform::setClock(nullptr);
        LocalizationManager::deleteInstance();
        closeArchive();
        setArchivePath("data.bin");
        purgeUnreferencedTextures();
    }

    // A fresh HUD built over frames 30 to 33, checking the touch table after each.
    void buildHud() {
        hud = std::make_unique<Hud>();
        for (int f = 30; f <= 33; ++f) {
            EXPECT_EQ(hud->buildStep(f), f == 33) << f;
            EXPECT_TRUE(TouchRegistry::validate()) << f;
        }
    }
    // A context manager whose current context is a running level 10 with a built HUD.
    void runningLevel(int index = 10) {
        // The manager makes the sprite batch of its own.
        delete spriteBatch;
        spriteBatch = nullptr;
        manager = new ContextManager();
        contextManager = manager;
        journal.buildHud = true;
        level = new testctx::TestContext(journal, "level" + std::to_string(index), kContextTypeGame, index);
        level->changeState(kContextLoading);
        level->update();
        level->changeState(kContextRunning);
        manager->current = level;
    }
    void destroyManager() {
        if (!manager) return;
        delete manager;
        manager = nullptr;
        contextManager = nullptr;
        level = nullptr;
    }
    // Quads the batch gained since the last call (the batch is emptied, not drawn).
    int takeQuads() {
        const int n = static_cast<int>(spriteBatch->vertexCount() / 4);
        spriteBatch->discard();
        return n;
    }
    void step(u64 ms = 20) { clock.advanceMs(ms); }

    TempDir temp;
    platform::ManualClock clock;
    std::unique_ptr<Hud> hud;
    testctx::Journal journal;
    ContextManager* manager = nullptr;
    testctx::TestContext* level = nullptr;
};

} // namespace

TEST_F(HudGl, LayoutAfterFrame33) {
    buildHud();
    const Hud& h = *hud;
    EXPECT_TRUE(h.isBuilt());
    struct Case {
        const char* name;
        const ITouchable* widget;
        RegionState region;
    };
    const Case cases[] = {
        {"blood", h.blood.get(), {0, 0, 5, 5, 0, true}},
        {"compass", h.compass.get(), {0, 0, 5, 5, 0, true}},
        {"move stick", h.moveStick.get(), {0, 518, 250, 250, 0, false}},
        {"aim stick", h.aimStick.get(), {774, 518, 250, 250, 0, false}},
        {"meter", h.healthMeter.get(), {384, 679, 256, 16, 0, true}},
        {"special", h.specialButton.get(), {-234, 0, 50, 50, 2, true}},
        {"pause", h.pauseButton.get(), {0, 0, 44, 44, 0, true}},
        {"map", h.mapButton.get(), {896, 0, 60, 60, 0, true}},
        {"weapon", h.weaponButton.get(), {469, 615, 140, 96, 1, false}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.widget, nullptr) << c.name;
        EXPECT_EQ(regionOf(*c.widget), c.region) << c.name;
    }
    EXPECT_EQ(h.moveStick->restX, -18);
    EXPECT_EQ(h.moveStick->restY, 710);
    EXPECT_EQ(h.aimStick->restX, 882);
    EXPECT_EQ(h.aimStick->restY, 710);
    EXPECT_FLOAT_EQ(h.moveStick->rate, 15.0f);
    EXPECT_FLOAT_EQ(h.aimStick->rate, 10.0f);
    EXPECT_EQ(h.healthMeter->centreX, 512);
    EXPECT_EQ(h.healthMeter->centreY, 687);
    EXPECT_EQ(h.weaponButton->centreX, 539);
    EXPECT_EQ(h.weaponButton->centreY, 663);
    EXPECT_EQ(h.radar->centreX, 965);
    EXPECT_EQ(h.radar->centreY, 41);
    EXPECT_FLOAT_EQ(h.radar->radius, 45.0f);
    EXPECT_EQ(h.moneyCounter->x, 903);
    EXPECT_EQ(h.moneyCounter->y, 20);
    EXPECT_EQ(h.ammoCounter->x, 597);
    EXPECT_EQ(h.ammoCounter->y, 636);
    EXPECT_FLOAT_EQ(h.pauseButton->buttonSprite->position_.x, 16);
    EXPECT_FLOAT_EQ(h.pauseButton->buttonSprite->position_.y, 18);
    EXPECT_NEAR(h.specialButton->buttonAnim->position_.x + h.specialButton->buttonAnim->drawOffset_.x, 789.33f, 0.01f);
    EXPECT_EQ(h.specialButton->state, kSpecialEmpty);
    // Every picture but the special button's is cut from the HUD atlas.
    const Sprite* pictures[] = {h.moveStick->knobSprite,      h.healthMeter->barSprite,    h.pauseButton->buttonSprite,
                                h.weaponButton->buttonSprite, h.weaponButton->arrowSprite, h.flash->sprite,
                                h.radar->centreSprite,        h.radar->blips[99]};
    for (const Sprite* s : pictures) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture_->name, "game/data/images/hud/main/hud_atlas");
        EXPECT_EQ(s->batchState_ & 7u, 7u);
    }
    EXPECT_EQ(h.weaponButton->buttonSprite->sourceRect_[0], 480);
    EXPECT_EQ(h.weaponButton->buttonSprite->sourceRect_[3], 372);
    // A press within the top-left 5 x 5 pixels reaches the blood widget, registered before
    // the pause button with the same priority.
    for (float p : {0.0f, 2.0f, 5.0f}) EXPECT_EQ(TouchRegistry::findTopAt(p, p), h.blood->regionIndex) << p;
    EXPECT_EQ(TouchRegistry::findTopAt(6, 6), h.pauseButton->regionIndex);
}

TEST_F(HudGl, TeardownByFrame) {
    buildHud();
    hud->teardownStep(30);
    EXPECT_TRUE(TouchRegistry::validate());
    EXPECT_FALSE(hud->mapButton || hud->moveStick || hud->aimStick);
    EXPECT_TRUE(hud->healthMeter && hud->specialButton && hud->pauseButton && hud->weaponButton);
    EXPECT_FALSE(hud->isBuilt());
    hud->teardownStep(31);
    EXPECT_TRUE(TouchRegistry::validate());
    EXPECT_FALSE(hud->healthMeter || hud->specialButton || hud->pauseButton || hud->weaponButton);
    EXPECT_TRUE(hud->compass && hud->frame && hud->blood && hud->flash && hud->radar && hud->moneyCounter &&
                hud->ammoCounter && hud->messageQueue);
    hud->teardownStep(32);
    EXPECT_TRUE(TouchRegistry::validate());
    EXPECT_TRUE(hud->empty());
    for (int i = 0; i < kTouchRegionCount; ++i) EXPECT_EQ(touchRegions[i], nullptr) << i;
    // A build frame that already ran is not run twice.
    buildHud();
    hud->buildStep(30);
    EXPECT_TRUE(TouchRegistry::validate());
}

TEST_F(HudGl, PauseButtonPausesAndIsNeitherDrawnNorPressableWhilePaused) {
    runningLevel();
    Hud& h = level->gameHud;
    TouchRegistry::touchDown(20, 20);
    TouchRegistry::touchUp(20, 20);
    EXPECT_EQ(level->pauseMenu, "in_game_menu");
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->state, kContextPaused);
    // Paused: its region is off, so it is not drawn and a press there fires instead.
    EXPECT_FALSE(h.pauseButton->touchEnabled());
    EXPECT_FALSE(h.weaponButton->touchEnabled());
    EXPECT_FALSE(h.specialButton->touchEnabled());
    EXPECT_FALSE(h.mapButton->touchEnabled());
    EXPECT_EQ(h.messageQueue->paused, 1);
    takeQuads();
    h.pauseButton->draw();
    EXPECT_EQ(takeQuads(), 0);
    TouchRegistry::touchDown(20, 20);
    EXPECT_FLOAT_EQ(pointerFirePos.x, 20);
    TouchRegistry::touchUp(20, 20);
    // A press on the button while the manager is paused resumes the game.
    h.pauseButton->onTouchDown(20, 20);
    EXPECT_FALSE(manager->paused);
    EXPECT_EQ(level->state, kContextRunning);
    EXPECT_TRUE(h.pauseButton->touchEnabled());
    EXPECT_TRUE(h.weaponButton->touchEnabled());
    EXPECT_FALSE(h.moveStick->touchEnabled());
    EXPECT_EQ(h.messageQueue->paused, 0);
    h.pauseButton->draw();
    EXPECT_EQ(takeQuads(), 1);
    // While switching, a press neither resumes nor pauses.
    manager->switching = true;
    h.pauseButton->onTouchDown(20, 20);
    EXPECT_FALSE(manager->paused);
    manager->paused = true;
    h.pauseButton->onTouchDown(20, 20);
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->state, kContextRunning);
    manager->switching = false;
}

TEST_F(HudGl, MapButtonIsInertInSurvivalAndOpensTheWinterMapInWinter) {
    runningLevel();
    hudMapButton& map = *level->gameHud.mapButton;
    level->contextMode = kContextModeSurvival;
    map.onTouchDown(900, 10);
    EXPECT_FALSE(manager->paused);
    EXPECT_EQ(level->pauseMenu, "");
    level->contextMode = kContextModeCampaign;
    currentCampaign = kCampaignWinter;
    map.onTouchDown(900, 10);
    EXPECT_EQ(level->pauseMenu, "winter_map_menu");
    EXPECT_TRUE(manager->paused);
    map.onTouchDown(900, 10); // the second press resumes
    EXPECT_FALSE(manager->paused);
    currentCampaign = kCampaignAdventure;
    map.onTouchDown(900, 10);
    EXPECT_EQ(level->pauseMenu, "map_menu");
    EXPECT_EQ(map.touchX, 900);
    EXPECT_EQ(map.prevTouchX, 900);
}

TEST_F(HudGl, WeaponButtonSwitchesShowsAndSpins) {
    runningLevel();
    FakePlayer player{true, true, false, true, false, false};
    thePlayer = &player;
    hudWeapon& w = *level->gameHud.weaponButton;
    EXPECT_EQ(w.shownWeapon, 0);
    EXPECT_EQ(w.nextWeapon, 0);
    // A switch: the next stocked weapon is selected and shown; the arrow turns for 20 frames.
    level->gameHud.moveStick->held = 1;
    w.onTouchUp(0, 0);
    EXPECT_EQ(player.current(), 1);
    EXPECT_EQ(w.shownWeapon, 1);
    EXPECT_EQ(w.nextWeapon, 3);
    EXPECT_EQ(w.buttonSprite->sourceRect_[0], 448);
    EXPECT_EQ(level->gameHud.moveStick->held, 0) << "a release on the button lets go of the sticks";
    int frames = 0;
    while (w.spinCounter % 20 != 0 && frames < 50) {
        w.draw();
        ++frames;
    }
    EXPECT_EQ(frames, 19);
    EXPECT_EQ(w.spinCounter, 20);
    // Two switches within 20 frames: the turn goes on to the next multiple of 20.
    w.onTouchUp(0, 0);
    for (int i = 0; i < 5; ++i) w.draw();
    w.onTouchUp(0, 0);
    EXPECT_EQ(w.spinCounter, 27);
    while (w.spinCounter % 20 != 0) w.draw();
    EXPECT_EQ(w.spinCounter, 40);
    // A switch when it is at 19 ends the turn at once.
    w.onTouchUp(0, 0);
    for (int i = 0; i < 18; ++i) w.draw();
    ASSERT_EQ(w.spinCounter, 59);
    w.onTouchUp(0, 0);
    EXPECT_EQ(w.spinCounter, 60);
    w.draw();
    EXPECT_EQ(w.spinCounter, 60);
    // The only stocked weapon: kept, but the arrow still turns and stays hidden.
    const int kept = player.current();
    player.stockOnly(kept);
    w.onTouchUp(0, 0);
    EXPECT_EQ(player.current(), kept);
    EXPECT_EQ(w.shownWeapon, w.nextWeapon);
    EXPECT_EQ(w.spinCounter, 61);
    takeQuads();
    w.draw();
    const int withoutArrow = takeQuads();
    w.showWeapon(kept, (kept + 1) % 6);
    w.draw();
    EXPECT_EQ(takeQuads(), withoutArrow + 1) << "the arrow shows while a switch would change the weapon";
    // Paused, showWeapon changes nothing.
    level->changeState(kContextPaused);
    w.showWeapon(4, 5);
    EXPECT_EQ(w.shownWeapon, kept);
    level->changeState(kContextRunning);
    w.showWeapon(2, 3);
    EXPECT_EQ(w.buttonSprite->sourceRect_[0], 384);
    EXPECT_EQ(w.buttonSprite->sourceRect_[1], 416);
    w.showWeapon(9, 0); // no such weapon
    EXPECT_EQ(w.shownWeapon, 2);
}

TEST_F(HudGl, SwitchKeyAndWheelWorkWithTouchOffAndBadKeyCodesAreNeverPressed) {
    runningLevel();
    FakePlayer player{true, true, false, true, false, false};
    thePlayer = &player;
    hudWeapon& w = *level->gameHud.weaponButton;
    w.setTouchEnabled(false);
    keysPressed[114] = true;
    w.pollSwitchKey();
    EXPECT_EQ(player.selects, 1);
    keysPressed[114] = false;
    mouseWheelMoved = 1;
    w.pollSwitchKey();
    EXPECT_EQ(player.selects, 2);
    mouseWheelMoved = 0;
    w.pollSwitchKey();
    EXPECT_EQ(player.selects, 2);
    // A key code from the settings outside 0..320 indexes nothing and is never pressed.
    for (bool& k : keysPressed) k = true;
    for (bool& k : keysDown) k = true;
    for (int code : {-1, 321, 100000, -2147483647}) {
        settingValue("player_switch_weapon") = code;
        w.pollSwitchKey();
        EXPECT_EQ(player.selects, 2) << code;
        settingValue("player_special_attack") = code;
        level->gameHud.setSpecialItem(0);
        level->gameHud.specialButton->update();
        EXPECT_EQ(level->gameHud.specialButton->state, kSpecialArriving) << code;
    }
    // Without a player a switch only lets go of the sticks.
    thePlayer = nullptr;
    settingValue("player_switch_weapon") = 114;
    w.pollSwitchKey();
    EXPECT_EQ(w.spinCounter, 2);
}

TEST_F(HudGl, CountersShowAmmunitionAboveZeroAndMoneyFromZero) {
    runningLevel();
    Hud& h = level->gameHud;
    struct Case {
        int ammo;
        const char* text;
    };
    for (const Case& c : {Case{0, ""}, Case{-3, ""}, Case{1, "1"}, Case{250, "250"}}) {
        h.ammoCounter->value = c.ammo;
        h.ammoCounter->update();
        EXPECT_EQ(h.ammoCounter->text, c.text) << c.ammo;
    }
    level->hudInput.money = 0;
    level->update();
    EXPECT_EQ(h.moneyCounter->text, "0");
    level->hudInput.money = 75;
    level->hudInput.ammo = 12;
    level->update();
    EXPECT_EQ(h.moneyCounter->text, "75");
    EXPECT_EQ(h.ammoCounter->text, "12");
    // Paused, the money still follows.
    level->changeState(kContextPaused);
    level->hudInput.money = 80;
    level->update();
    EXPECT_EQ(h.moneyCounter->text, "80");
}

namespace {

// Steps the special button until its state changes (at most `limit` steps of 70 ms).
int stepSpecialUntilStateChanges(hudSpecial& s, platform::ManualClock& clock, int limit = 100) {
    const int before = s.state;
    int n = 0;
    while (s.state == before && n < limit) {
        clock.advanceMs(70);
        s.update();
        ++n;
    }
    return n;
}

} // namespace

TEST_F(HudGl, SpecialButtonStatesDrawCountsAndKey) {
    buildHud();
    hudSpecial& s = *hud->specialButton;
    // Quads of one draw against those of one render: the draw count of the state.
    auto drawCount = [&]() {
        takeQuads();
        s.buttonAnim->render();
        const int once = takeQuads();
        s.draw();
        const int drawn = takeQuads();
        return once > 0 ? drawn / once : (drawn == 0 ? 0 : -1);
    };
    EXPECT_EQ(drawCount(), 0);
    keysDown[kKeySpace] = true;
    s.update();
    EXPECT_EQ(s.state, kSpecialEmpty) << "the key does nothing while the button is empty";
    EXPECT_EQ(s.pressed, 0);
    keysDown[kKeySpace] = false;

    s.setItem(7);
    EXPECT_EQ(s.state, kSpecialEmpty);
    s.setItem(0);
    EXPECT_EQ(s.state, kSpecialArriving);
    EXPECT_EQ(s.buttonAnim->layerSprite(1)->texture_->name, "game/data/images/hud/main/hud_special_clodhopper");
    EXPECT_TRUE(s.touchEnabled());
    step();
    EXPECT_EQ(drawCount(), 4);
    EXPECT_LT(stepSpecialUntilStateChanges(s, clock), 100);
    EXPECT_EQ(s.state, kSpecialReady);
    EXPECT_EQ(s.buttonAnim->compositionIndex_, 0);
    EXPECT_EQ(drawCount(), 3);

    keysDown[kKeySpace] = true;
    s.update();
    keysDown[kKeySpace] = false;
    EXPECT_EQ(s.state, kSpecialUsed);
    EXPECT_FALSE(s.touchEnabled());
    EXPECT_EQ(drawCount(), 1);
    // Pressing again while used does nothing; the latch yields one request.
    s.onTouchDown(0, 0);
    EXPECT_TRUE(s.takeSpecialPress());
    EXPECT_FALSE(s.takeSpecialPress());
    EXPECT_LT(stepSpecialUntilStateChanges(s, clock), 100);
    EXPECT_EQ(s.state, kSpecialEmpty);
    EXPECT_EQ(drawCount(), 0);

    // Held while arriving, the key uses the special at once.
    s.setItem(1);
    keysDown[kKeySpace] = true;
    s.update();
    keysDown[kKeySpace] = false;
    EXPECT_EQ(s.state, kSpecialUsed);
    stepSpecialUntilStateChanges(s, clock);
    // A request still latched when the next arrival ends gives the pressed ready state.
    ASSERT_EQ(s.pressed, 1);
    s.setItem(2);
    stepSpecialUntilStateChanges(s, clock);
    EXPECT_EQ(s.state, kSpecialReadyPressed);
    EXPECT_EQ(s.buttonAnim->compositionIndex_, 3);
    EXPECT_EQ(drawCount(), 2);
}

TEST_F(HudGl, ServicesReachTheCurrentContextsHudAndTheCarryOverKeepsItsWidgets) {
    runningLevel();
    testctx::HudServices services;
    gameServices = &services;
    Hud& h = level->gameHud;
    gameServices->setSpecialItem(2);
    EXPECT_EQ(h.specialButton->state, kSpecialArriving);
    gameServices->startFlash(1.25f);
    EXPECT_EQ(h.flash->active, 1);
    EXPECT_FLOAT_EQ(h.flash->time, 1.25f);
    gameServices->showWeapon(3, 4);
    EXPECT_EQ(h.weaponButton->shownWeapon, 3);
    HudMessageRequest popup;
    popup.text = "Unlocked";
    popup.channel = 1;
    popup.holdFrames = 10;
    EXPECT_FALSE(gameServices->isPopupChannelBusy());
    gameServices->pushHudMessage(popup);
    EXPECT_TRUE(gameServices->isPopupChannelBusy());
    EXPECT_TRUE(gameServices->restartMessageIfShowing("Unlocked", 1, 30));
    ASSERT_NE(level->hud(), nullptr);
    EXPECT_EQ(level->gameHud.specialLatch(), h.specialButton.get());

    // The next level takes the HUD over: the same widgets, their regions still theirs, the
    // touch states of a resumed level; the old level has none left.
    const hudMessageQueue* queue = h.messageQueue.get();
    const hudRadar* radar = h.radar.get();
    testctx::TestContext next(journal, "level11", kContextTypeGame, 11);
    level->changeState(kContextPaused);
    level->gameHud.pause();
    next.adoptHud(*level);
    EXPECT_EQ(level->hud(), nullptr);
    EXPECT_TRUE(level->gameHud.empty());
    EXPECT_EQ(next.gameHud.messageQueue.get(), queue);
    EXPECT_EQ(next.gameHud.radar.get(), radar);
    EXPECT_TRUE(next.gameHud.pauseButton->touchEnabled());
    EXPECT_TRUE(next.gameHud.weaponButton->touchEnabled());
    EXPECT_EQ(next.gameHud.messageQueue->paused, 0);
    EXPECT_TRUE(TouchRegistry::validate());
    // Not the current context: the services do nothing.
    gameServices->showWeapon(5, 5);
    EXPECT_EQ(next.gameHud.weaponButton->shownWeapon, 3);
    next.gameHud.teardownAll();
}

namespace {

// The built HUD drawn through the test level, read back from the screen.
class HudDrawGl : public HudGl {
protected:
    void drawLevel() {
        testgl::beginFrame();
        level->drawInterface();
        spriteBatch->flush();
    }
    // The atlas pixel (x, y).
    std::vector<u8> atlasPixel(u32 x, u32 y) {
        u32 size = 0;
        u8* bytes = readArchiveFile("game/data/images/hud/main/hud_atlas.png", size);
        if (!bytes) return {};
        const DecodedPng png = decodePngRgba(std::vector<u8>(bytes, bytes + size));
        delete[] bytes;
        return png.pixel(x, y);
    }
    // Whether the screen pixel shows `want` (an atlas pixel) blended over the black screen.
    static bool near(const testgl::Pixel& p, const std::vector<u8>& want, int tolerance = 3) {
        if (want.size() != 4) return false;
        auto over = [&](int c) { return c * want[3] / 255; };
        return std::abs(p.r - over(want[0])) <= tolerance && std::abs(p.g - over(want[1])) <= tolerance &&
               std::abs(p.b - over(want[2])) <= tolerance;
    }
    static bool anyLit(int x, int y, int w, int h) {
        for (const testgl::Pixel& p : testgl::readRect(x, y, w, h))
            if (p.r > 60 || p.g > 60 || p.b > 60) return true;
        return false;
    }
};

} // namespace

TEST_F(HudDrawGl, TheBuiltHudOnScreenAndNothingButTheFlashForIndex33) {
    runningLevel();
    GameEntity enemy(20, nullptr, 1280, 0, 0, 0);
    enemy.team = kTeamEnemy;
    GameEntity* enemies[1] = {&enemy};
    level->hudInput.hasPlayer = true;
    level->hudInput.health = 100;
    level->hudInput.maxHealth = 100;
    level->hudInput.money = 12345;
    level->hudInput.ammo = 57;
    level->hudInput.radarEnemies = enemies;
    level->hudInput.radarEnemyCount = 1;
    step();
    level->update();
    drawLevel();

    // The meter: the bar's own pixels where the full bar lies (its left end at 417.5).
    EXPECT_TRUE(near(testgl::readPixel(450, 687), atlasPixel(175 + 32, 169))) << "meter";
    // The weapon strip of the crossbow, centred on (539, 663).
    EXPECT_TRUE(near(testgl::readPixel(479, 663), atlasPixel(372 + 10, 480 + 16))) << "weapon strip";
    // The pause button's left bar at its place around (16, 18).
    EXPECT_TRUE(near(testgl::readPixel(11, 18), atlasPixel(124 + 11, 144 + 16))) << "pause";
    // The enemy, twice the radar's range away along x: a red blip on the rim.
    const testgl::Pixel blip = testgl::readPixel(996, 72);
    EXPECT_GT(blip.r, 200);
    EXPECT_LT(blip.g, 40);
    // The centre dot in white.
    const testgl::Pixel centre = testgl::readPixel(965, 41);
    EXPECT_GT(centre.g, 200);
    // The counters' digits left of their right edges.
    EXPECT_TRUE(anyLit(840, 10, 64, 20)) << "money";
    EXPECT_TRUE(anyLit(550, 626, 48, 20)) << "ammunition";
    // The middle of the screen is clear of the flash.
    EXPECT_TRUE(near(testgl::readPixel(512, 384), {0, 0, 0, 255}));

    // Paused, the counters go; the rest stays.
    level->changeState(kContextPaused);
    drawLevel();
    EXPECT_FALSE(anyLit(840, 10, 64, 20)) << "money while paused";
    EXPECT_TRUE(near(testgl::readPixel(450, 687), atlasPixel(175 + 32, 169))) << "meter while paused";

    // The level without a HUD: the flash alone (black when idle) over the cleared screen.
    level->changeState(kContextRunning);
    level->index = kContextIndexNoHud;
    drawLevel();
    for (const testgl::Pixel& p : testgl::readRect(0, 0, 1024, 768)) {
        ASSERT_EQ(p.r, 0);
        ASSERT_EQ(p.g, 0);
        ASSERT_EQ(p.b, 0);
    }
}

TEST_F(HudDrawGl, ThePlatesUnderTheReadingsHideTheWorldBehindThem) {
    runningLevel();
    level->hudInput.hasPlayer = true;
    level->hudInput.health = 60;
    level->hudInput.maxHealth = 100;
    step();
    level->update();
    // The HUD over a world of one colour, drawn first as the level draws its world.
    auto over = [&](u8 shade) {
        testgl::beginFrame();
        GLState::disable(GL_TEXTURE_2D);
        GLState::disable(GL_DEPTH_TEST);
        glColor4ub(shade, shade, shade, 255);
        glRecti(0, 0, testgl::kWidth, testgl::kHeight);
        GLState::enable(GL_TEXTURE_2D);
        glColor4ub(255, 255, 255, 255);
        level->drawInterface();
        spriteBatch->flush();
        return testgl::readRect(0, 0, testgl::kWidth, testgl::kHeight);
    };
    const std::vector<testgl::Pixel> white = over(255), black = over(0);
    struct Point {
        const char* what;
        int x, y;
    };
    // The meter's plate left of the bar and where the shortened bar has left it bare, and
    // the weapon strip's plate beside the crossbow.
    for (const Point& p : {Point{"meter plate, left", 392, 687}, Point{"meter plate, bar gone", 600, 687},
                           Point{"meter plate, right", 640, 687}, Point{"weapon plate", 590, 655},
                           Point{"weapon plate, low", 600, 672}}) {
        const testgl::Pixel& a = white[p.y * testgl::kWidth + p.x];
        const testgl::Pixel& b = black[p.y * testgl::kWidth + p.x];
        EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3)
            << p.what << ": (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ") over white, (" << int(b.r)
            << ", " << int(b.g) << ", " << int(b.b) << ") over black";
        // Dark plate, not the world's white.
        EXPECT_LT(a.r, 120) << p.what;
    }
}
