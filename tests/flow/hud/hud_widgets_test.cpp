// The HUD's widgets without GL: the meter's arithmetic and bar, the flash's colours, the
// blood widget's generator, the stick's easing, the weapon strip rows and the radar's
// placement and lists. Pictures come from a fake atlas; what the widgets draw is read back
// from the sprite batch.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "flow/hud/hud_analog_stick.h"
#include "flow/hud/hud_blood.h"
#include "flow/hud/hud_flash.h"
#include "flow/hud/hud_meter.h"
#include "flow/hud/hud_radar.h"
#include "flow/hud/hud_special.h"
#include "flow/hud/hud_weapon.h"
#include "flow/touch/touch_region.h"
#include "tests/flow/hud/hud_fake_atlas.h"
#include "world/entity/entity.h"
#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"

using namespace qor;
using hudtest::FakeAtlas;

namespace {

class HudWidgets : public ::testing::Test {
protected:
    void SetUp() override { TouchRegistry::clear(); }
    void TearDown() override {
        EXPECT_TRUE(TouchRegistry::validate());
        TouchRegistry::clear();
    }
    FakeAtlas atlas;
};

// The quad's left and right edges and its centre.
struct QuadSpan {
    float left, right, centreX, centreY;
};
QuadSpan spanOf(const Sprite& s) {
    return {s.quad_[0].x, s.quad_[1].x, (s.quad_[0].x + s.quad_[1].x) / 2, (s.quad_[0].y + s.quad_[3].y) / 2};
}

} // namespace

TEST(HudMeterValue, IsAPercentHeldToTheBar) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float health, maxHealth, percent;
    };
    const Case cases[] = {
        {50, 100, 50},
        {100, 100, 100},
        {0, 100, 0},
        {30, 60, 50},
        // Above the maximum the bar stays full; below 0 empty.
        {150, 100, 100},
        {-5, 100, 0},
        // A maximum of 0 (or below) has no percent to give: an empty bar, not a division by 0.
        {10, 0, 0},
        {10, -4, 0},
        {nan, 100, 0},
        {10, nan, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(meterPercent(c.health, c.maxHealth), c.percent) << c.health << "/" << c.maxHealth;
}

TEST_F(HudWidgets, MeterBarKeepsItsLeftEndWhileItShrinks) {
    hudMeter meter(atlas.cut({175, 364, 165, 173}), 189, 10);
    meter.setRect(384, 679, 256, 16);
    ASSERT_EQ(meter.centreX, 512);
    ASSERT_EQ(meter.centreY, 687);
    struct Case {
        float value, width;
    };
    for (const Case& c : {Case{0, 0}, Case{50, 94.5f}, Case{100, 189}, Case{250, 189}, Case{-20, 0}}) {
        meter.setValue(c.value);
        meter.draw();
        const QuadSpan q = spanOf(*meter.barSprite);
        EXPECT_FLOAT_EQ(q.right - q.left, c.width) << c.value;
        EXPECT_FLOAT_EQ(q.left, 512 - 94.5f) << c.value;
        EXPECT_FLOAT_EQ(q.centreY, 687) << c.value;
        EXPECT_FLOAT_EQ(meter.barSprite->sourceRect_[2], 175 + c.width) << c.value;
    }
    meter.setValue(100);
    meter.draw();
    EXPECT_FLOAT_EQ(spanOf(*meter.barSprite).centreX, 512);
}

TEST_F(HudWidgets, FlashRunsThirtySixDrawsFromWhiteThroughBlackAndIsBlackWhenIdle) {
    hudFlash flash(atlas.cut({0, 240, 193, 353}));
    // It covers the logical screen.
    flash.draw();
    EXPECT_FLOAT_EQ(flash.sprite->quad_[0].x, 0);
    EXPECT_FLOAT_EQ(flash.sprite->quad_[1].x, 1024);
    EXPECT_FLOAT_EQ(flash.sprite->quad_[3].y, 0);
    EXPECT_FLOAT_EQ(flash.sprite->quad_[0].y, 768);
    // Idle from the start: opaque black.
    ASSERT_EQ(atlas.takeQuads(), 1);
    flash.draw();
    EXPECT_EQ(atlas.vertex(0).red, 0);
    EXPECT_EQ(atlas.vertex(0).alpha, 255);
    atlas.takeQuads();

    flash.start(1.25f);
    float t = 1.25f;
    int draws = 0;
    int darkest = 255;
    while (flash.active && draws < 100) {
        const float s = std::sin(std::pow(t, 5.0f));
        flash.draw();
        EXPECT_EQ(atlas.vertex(0).red, flashChannel(255, 0, s)) << draws;
        EXPECT_EQ(atlas.vertex(0).green, flashChannel(255, 0, s)) << draws;
        // Both colours are opaque; the truncation may take one off.
        EXPECT_EQ(atlas.vertex(0).alpha, flashChannel(255, 255, s)) << draws;
        EXPECT_GE(atlas.vertex(0).alpha, 254) << draws;
        darkest = std::min(darkest, static_cast<int>(atlas.vertex(0).blue));
        atlas.takeQuads();
        t -= 0.035f;
        ++draws;
    }
    EXPECT_EQ(draws, 36);
    EXPECT_LT(darkest, 5);
    flash.draw();
    EXPECT_EQ(atlas.vertex(0).red, 0);
    EXPECT_EQ(flash.colourA, 0xFFFFFFFFu);
    EXPECT_EQ(flash.colourB, 0xFF000000u);
}

TEST_F(HudWidgets, BloodLeavesTheSameGeneratorWhateverWasSeeded) {
    srand15(24554);
    for (int i = 0; i < 100000; ++i) rand15();
    const int expected[3] = {rand15(), rand15(), rand15()};
    for (u32 seed : {0u, 1u, 24554u, 123456789u}) {
        srand15(seed);
        rand15();
        hudBlood blood;
        for (int v : expected) EXPECT_EQ(rand15(), v) << seed;
        // Its region is the default 5 x 5 one at the origin, enabled with priority 0.
        ASSERT_NE(blood.region(), nullptr);
        EXPECT_EQ(blood.region()->w, 5);
        EXPECT_EQ(blood.region()->priority, 0);
        EXPECT_TRUE(blood.touchEnabled());
    }
}

TEST_F(HudWidgets, StickEasesWhileHeldAndReturnsAfterItsDelay) {
    hudAnalogStick stick(atlas.cut({0, 64, 130, 192}), 0.1f, 128, 128);
    stick.setLayout(0, 518, 250, 250, -18, 710);
    stick.target = 1.0f;
    // A press beyond half the width from the rest point does not grab the knob.
    stick.onTouchDown(200, 710);
    EXPECT_EQ(stick.held, 0);
    EXPECT_EQ(stick.knobX, -18);
    stick.onTouchDown(40, 700);
    EXPECT_EQ(stick.held, 1);
    EXPECT_EQ(stick.knobX, 40);
    for (int i = 0; i < 4; ++i) stick.update();
    EXPECT_NEAR(stick.amount, 0.4f, 1e-5);
    for (int i = 0; i < 20; ++i) stick.update();
    EXPECT_FLOAT_EQ(stick.amount, 1.0f);
    // Released: the knob stays where it was let go; the amount falls by 2 x rate a step.
    stick.onTouchUp(30, 700);
    EXPECT_EQ(stick.held, 0);
    EXPECT_EQ(stick.knobX, 30);
    stick.update();
    EXPECT_NEAR(stick.amount, 0.8f, 1e-5);
    for (int i = 0; i < 10; ++i) stick.update();
    EXPECT_FLOAT_EQ(stick.amount, 0.0f);
    // The knob is drawn along its offset, at most amount x 34 / target pixels out.
    stick.onTouchDown(82, 710);
    stick.amount = 0.5f;
    stick.draw();
    EXPECT_FLOAT_EQ(spanOf(*stick.knobSprite).centreX, -1);
    // Without a target the knob sits at rest.
    stick.target = 0.0f;
    stick.draw();
    EXPECT_FLOAT_EQ(spanOf(*stick.knobSprite).centreX, -18);
    // The pause's release puts it back at rest with nothing left.
    stick.releaseAtRest();
    EXPECT_EQ(stick.knobX, -18);
    EXPECT_EQ(stick.knobY, 710);
    EXPECT_EQ(stick.amount, 0.0f);
    EXPECT_EQ(stick.returnCounter, stick.returnDelay);
}

TEST(HudWeaponStrip, RowsFollowTheWeaponWithTwoAndThreeSwapped) {
    struct Case {
        int weapon, top, bottom;
    };
    for (const Case& c : {Case{0, 480, 512}, Case{1, 448, 480}, Case{2, 384, 416}, Case{3, 416, 448}, Case{4, 352, 384},
                          Case{5, 320, 352}}) {
        int top = 0, bottom = 0;
        weaponStripRows(c.weapon, top, bottom);
        EXPECT_EQ(top, c.top) << c.weapon;
        EXPECT_EQ(bottom, c.bottom) << c.weapon;
    }
    EXPECT_EQ(weaponStripCell(6), -1);
    EXPECT_EQ(weaponStripCell(-1), -1);
    EXPECT_EQ(weaponNameText(0), 382);
    EXPECT_EQ(weaponNameText(5), 439);
}

TEST(HudSpecialButton, DrawCountsAndItemPictures) {
    EXPECT_EQ(specialDrawCount(kSpecialArriving), 4);
    EXPECT_EQ(specialDrawCount(kSpecialReady), 3);
    EXPECT_EQ(specialDrawCount(kSpecialReadyPressed), 2);
    EXPECT_EQ(specialDrawCount(kSpecialUsed), 1);
    EXPECT_EQ(specialDrawCount(kSpecialEmpty), 0);
    EXPECT_STREQ(specialItemImage(1), "game/data/images/hud/main/hud_special_glove.png");
    EXPECT_EQ(specialItemImage(3), nullptr);
    EXPECT_EQ(specialItemImage(-1), nullptr);
}

TEST(HudRadarPlacement, TargetsWithinRangeLieProportionallyFartherOnesOnTheRim) {
    const vec3 player{1000, 30, 2000};
    struct Case {
        vec3 offset;
        float x, y;
    };
    const float r45 = 45 * std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 0, 0}, 0, 0},               // at the player: the centre
        {{0, 500, 0}, 0, 0},             // straight above: the centre too
        {{1280, 0, 0}, r45, r45},        // 2 x range along x: the rim, turned by 45 degrees
        {{0, 0, 1280}, -r45, r45},       // 2 x range along z
        {{320, 0, 0}, r45 / 2, r45 / 2}, // half the range: half way out
        {{-6400, 0, 0}, -r45, -r45},     // ten times the range: still the rim
    };
    for (const Case& c : cases) {
        float p[2];
        radarOffset(player, vec3Add(player, c.offset), radarRange(), 45.0f, p);
        EXPECT_NEAR(p[0], c.x, 1e-3) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        EXPECT_NEAR(p[1], c.y, 1e-3) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
    EXPECT_FLOAT_EQ(radarRange(), 640.0f);
}

namespace {

class HudRadarLists : public HudWidgets {
protected:
    void SetUp() override {
        HudWidgets::SetUp();
        const int centre[2] = {965, 41};
        radar.setCentre(centre, 45.0f);
        for (int i = 0; i < 120; ++i) {
            enemies[i].team = kTeamEnemy;
            enemies[i].health = 10;
            enemyList[i] = &enemies[i];
        }
        for (SpawnPoint& s : spawns) s.health = 5;
        for (int i = 0; i < 5; ++i) spawnList[i] = &spawns[i];
        shopList[0] = &shopA;
        shopList[1] = &shopB;
    }
    // Blips of each colour after an update: red, orange, yellow, violet.
    std::array<int, 4> coloursAfterUpdate() {
        radar.update({0, 0, 0}, 640.0f);
        std::array<int, 4> n{};
        for (int i = 0; i < radar.blipCount; ++i) {
            const s32* c = radar.blips[i]->colour_;
            if (c[0] == 255 && c[1] == 0) ++n[0];
            else if (c[1] == 128) ++n[1];
            else if (c[1] == 255) ++n[2];
            else if (c[0] == 190) ++n[3];
        }
        return n;
    }

    hudRadar radar{atlas.cut({313, 315, 30, 32})};
    GameEntity enemies[120];
    GameEntity* enemyList[120] = {};
    SpawnPoint spawns[5];
    SpawnPoint* spawnList[5] = {};
    GameEntity exit;
    ShopPoint shopA{{100, 0, 0}, 100};
    ShopPoint shopB{{0, 0, 100}, 100};
    ShopPoint* shopList[2] = {};
};

} // namespace

TEST_F(HudRadarLists, EachListInItsColourAndAHundredEnemiesHideTheRest) {
    radar.setFixedTargets(&exit, spawnList, 5, shopList, 2, false);
    radar.setEnemies(enemyList, 3);
    EXPECT_EQ(coloursAfterUpdate(), (std::array<int, 4>{3, 5, 1, 2}));
    // The shop's blip is three times the size, placed by its position.
    EXPECT_FLOAT_EQ(radar.blips[radar.blipCount - 1]->matrix_[0], 3.0f);
    radar.setEnemies(enemyList, 120);
    EXPECT_EQ(coloursAfterUpdate(), (std::array<int, 4>{100, 0, 0, 0}));
    EXPECT_EQ(radar.blipCount, 100);
    // What it draws: the centre dot and the blips in use.
    atlas.takeQuads();
    radar.draw();
    EXPECT_EQ(atlas.takeQuads(), 101);
}

TEST_F(HudRadarLists, SkipsTheDeadTheCharmedAndEndsAListAtItsFirstNull) {
    enemies[0].team = kTeamPlayer; // charmed: on the player's side
    enemies[1].health = 0;         // dead
    enemyList[3] = nullptr;        // a null enemy entry is skipped, not an end
    radar.setEnemies(enemyList, 6);
    spawns[1].health = 0; // a dead spawn point is skipped; the later ones still show
    spawnList[3] = nullptr;
    radar.setFixedTargets(nullptr, spawnList, 5, shopList, 2, false);
    EXPECT_EQ(coloursAfterUpdate(), (std::array<int, 4>{3, 2, 0, 2}));
}

TEST_F(HudRadarLists, SurvivalShowsNoSpawnPointsAndARefillDropsStaleEntries) {
    radar.setFixedTargets(&exit, spawnList, 5, shopList, 2, true);
    EXPECT_EQ(coloursAfterUpdate(), (std::array<int, 4>{0, 0, 1, 2}));
    radar.setFixedTargets(&exit, spawnList, 5, shopList, 2, false);
    radar.setFixedTargets(nullptr, spawnList, 1, shopList, 1, false);
    EXPECT_EQ(coloursAfterUpdate(), (std::array<int, 4>{0, 1, 0, 1}));
    // The enemy list is replaced whole at each step.
    radar.setEnemies(enemyList, 50);
    radar.setEnemies(enemyList, 2);
    EXPECT_EQ(coloursAfterUpdate()[0], 2);
}
