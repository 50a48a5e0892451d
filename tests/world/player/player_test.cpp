/*
 * Steps a complete player through combat, upgrades, movement, death and mode changes. A test
 * writes its wishes into the scripted controller, calls step(), and reads the results from the
 * player, its weapons and animations, the entity registry and the calls the recording level noted.
 * The manual clock stands still, so cooldowns and effects here are counted in steps and an
 * animation ends only when a test ends it or it is empty. Mode, difficulty and saved money are
 * read while the player is constructed, so tests that depend on them set them before makePlayer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "tests/world/player/player_fixture.h"
#include "world/combat/player_guns.h"
#include "world/combat/projectile.h"
#include "world/combat/weapon_entity.h"

namespace playertest {
namespace {

// Lists the projectiles now in the registry, in registry order; the player and other entities fail
// the cast and are skipped. The pointers are borrowed, so use them before the next step can remove
// a shot.
std::vector<Projectile*> shots() {
    std::vector<Projectile*> out;
    for (GameEntity* e : EntityRegistery::entities())
        if (auto* p = dynamic_cast<Projectile*>(e)) out.push_back(p);
    return out;
}

// The gun starts ready, so step 0 fires and the 30-step interval puts the next shots at 30 and 60.
// isFiring is set only on a step that shoots. The loop runs 62 steps, and the unlimited ammunition
// stays at -1 throughout.
TEST_F(PlayerTest, HeldFireShootsTheCrossbowEveryThirtySteps) {
    PlayerCombatCharacterEntity& p = makePlayer(true);
    controller->fireRequested = 1;
    controller->aim = {1, 0, 0};
    std::vector<int> fired;
    for (int i = 0; i <= 61; ++i) {
        step();
        if (p.isFiring) fired.push_back(i);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 30, 60}));
    EXPECT_EQ(controller->updates, 62);
    EXPECT_EQ(p.weapons[0]->ammo, -1);
}

// One step both switches and shoots: the empty coil gun gives way to the launcher, whose 5 rounds
// become 4. The machine gun is stocked as well, which shows that the higher slot wins. The
// upper-body animation has to change along with the weapon.
TEST_F(PlayerTest, AnEmptyGunSwitchesToTheHighestStockedSlot) {
    PlayerCombatCharacterEntity& p = makePlayer(true);
    p.selectWeapon(kSlotCoilGun, 0);
    p.weapons[kSlotMachinegun]->ammo = 5;
    p.weapons[kSlotGrenadeLauncher]->ammo = 5;
    controller->fireRequested = 1;
    step();
    EXPECT_EQ(p.currentWeapon, p.weapons[kSlotGrenadeLauncher]);
    EXPECT_EQ(p.weapons[kSlotGrenadeLauncher]->ammo, 4);
    EXPECT_EQ(p.animation(), p.animations->upperBody(kSlotGrenadeLauncher));

    // With everything else empty only the crossbow is left.
    p.weapons[kSlotGrenadeLauncher]->ammo = 0;
    // The coil gun was selected with 0 rounds, so emptying these two leaves no limited gun
    // stocked.
    p.weapons[kSlotMachinegun]->ammo = 0;
    step();
    EXPECT_EQ(p.currentWeapon, p.weapons[kSlotCrossbow]);
}

// The pair costs one round, 10 to 9. Index 2 of modifierShots is the clone's remaining count; 0
// and 1 belong to acid and bounce.
TEST_F(PlayerTest, CloneFiresTwoOppositeShotsForOneAmmunition) {
    PlayerCombatCharacterEntity& p = makePlayer(true);
    p.selectWeapon(kSlotMachinegun, 10);
    p.modifiers = kModifierClone;
    p.modifierShots[2] = 30;
    controller->aim = {1, 0, 0};
    controller->fireRequested = 1;
    step();
    ASSERT_EQ(shots().size(), 2u);
    EXPECT_EQ(p.weapons[kSlotMachinegun]->ammo, 9);
    EXPECT_EQ(p.weapons[kSlotMachinegun]->cloneShot, 0);
    const vec3 a = shots()[0]->direction, b = shots()[1]->direction;
    EXPECT_NEAR(a.x + b.x, 0.0f, 0.2f);
    EXPECT_NEAR(a.z + b.z, 0.0f, 0.2f);
    // Opposite signs along x are checked separately, because two very short vectors would also add
    // up to almost zero.
    EXPECT_LT(a.x * b.x, 0.0f);
}

// A special weapon that records where it is fired from instead of striking.
class RecordingSpecial : public WeaponEntity {
public:
    // The first argument is the interval of 10 steps that the cooldown cases below count against.
    RecordingSpecial() : WeaponEntity(10, -1, -1, 0, 0, 0, 0, 0, 100) {}
    // Leaves cooldownCounter alone, so the 0 that the test expects after a shot must be set by the
    // caller.
    void fire(const vec3& position, const vec3& direction, GameEntity* owner, int hitMask) override {
        origins.push_back(position);
        directions.push_back(direction);
        owners.push_back(owner);
        masks.push_back(hitMask);
    }
    std::vector<vec3> origins, directions;
    std::vector<GameEntity*> owners;
    std::vector<int> masks;
};

// A special fires only when its counter equals its scaled interval exactly, and a request for it
// silences the gun for that step even if nothing fires. Each case prepares both weapons, requests
// the special for one step and looks at what came out.
TEST_F(PlayerTest, TheSpecialFiresOnlyWhenExactlyReadyAndAlwaysTakesTheStepFromTheGun) {
    PlayerCombatCharacterEntity& p = makePlayer(true);
    // The clodhopper's and the glove's places hold recorders.
    RecordingSpecial* clodhopper = new RecordingSpecial();
    RecordingSpecial* glove = new RecordingSpecial();
    // Overwriting the pointers alone would lose the two weapons the player was built with, so they
    // are deleted first.
    delete p.specials[0];
    delete p.specials[1];
    p.specials[0] = clodhopper;
    p.specials[1] = glove;
    controller->aim = {1, 0, 0};
    controller->fireRequested = 1;

    const struct {
        const char* what;
        int special; // -1: none taken yet
        float rate;
        int counterAfterUpdate; // the cooldown counter as the step's attack sees it
        bool fires, flashes;
    } cases[] = {
        {"the clodhopper, cooled down", 0, 1.0f, 10, true, true},
        {"the clodhopper one step short", 0, 1.0f, 9, false, false},
        {"the glove, cooled down: no flash", 1, 1.0f, 10, true, false},
        // 7.5 steps cannot be counted out: the counter stops at 7, never exactly ready.
        {"a fractional cooldown never runs out exactly", 1, 0.75f, 7, false, false},
        {"no special taken", -1, 1.0f, 0, false, false},
    };
    for (const auto& c : cases) {
        RecordingSpecial* special = c.special == 0 ? clodhopper : c.special == 1 ? glove : nullptr;
        p.currentSpecial = special;
        if (special) {
            special->origins.clear();
            special->rateMultiplier = c.rate;
            // The step's own update counts one more, up to the limit.
            const float limit = c.rate * static_cast<float>(special->interval);
            // With a limit of 10, a wanted 9 starts at 8 and is counted up by the step, while a
            // wanted 10 starts at 10 and stays there. With the limit of 7.5, a wanted 7 starts at
            // 6.
            special->cooldownCounter =
                static_cast<float>(c.counterAfterUpdate) < limit ? c.counterAfterUpdate - 1 : c.counterAfterUpdate;
        }
        WeaponEntity& gun = *p.currentWeapon;
        // A gun still cooling down would be silent anyway, and the check below would prove nothing
        // about the request.
        gun.cooldownCounter = static_cast<int>(gun.interval); // the gun would fire
        const size_t shotsBefore = shots().size();
        // Drops calls from the case before, so that an earlier flash is not counted for this one.
        level.calls.clear();
        controller->specialRequested = 1;
        step();
        controller->specialRequested = 0;

        if (special) {
            ASSERT_EQ(special->origins.size(), c.fires ? 1u : 0u) << c.what;
            EXPECT_EQ(special->cooldownCounter, c.fires ? 0 : c.counterAfterUpdate) << c.what;
        }
        // Only origins is emptied for each case, so its entry is at index 0, while directions and
        // owners keep growing and are read from the back.
        if (special && c.fires) {
            // From the player's middle, 93 above its feet, along the aim, for the player.
            EXPECT_EQ(special->origins[0].x, p.position.x) << c.what;
            EXPECT_EQ(special->origins[0].y, p.position.y + 93.0f) << c.what;
            EXPECT_EQ(special->origins[0].z, p.position.z) << c.what;
            EXPECT_NEAR(special->directions.back().x, 1.0f, 1e-6) << c.what;
            EXPECT_EQ(special->owners.back(), &p) << c.what;
        }
        const bool flashed = std::find(level.calls.begin(), level.calls.end(), "flash(1.250000)") != level.calls.end();
        EXPECT_EQ(flashed, c.flashes) << c.what;
        // The request takes the step whether or not the special fired: the gun stays silent.
        EXPECT_EQ(shots().size(), shotsBefore) << c.what;
        EXPECT_FALSE(p.isFiring) << c.what;
    }
    // Without the request the same held fire shoots the gun.
    step();
    // The last case filled the gun's counter and the request kept it from being spent, so the gun
    // shoots at once. One shot in the registry also confirms that none of the cases made any.
    EXPECT_TRUE(p.isFiring);
    EXPECT_EQ(shots().size(), 1u);
}

// modifierShots counts down with the shots, and a modifier's bit is cleared when its count reaches
// 0: after the first shot bounce is gone and acid has one left.
TEST_F(PlayerTest, ModifiersWearByTheShotsAWeaponCountsUnlessPermanent) {
    PlayerCombatCharacterEntity& p = makePlayer(true);
    p.modifiers = kModifierAcid | kModifierBounce;
    p.modifierShots[0] = 2;
    p.modifierShots[1] = 1;
    controller->fireRequested = 1;
    step(); // a crossbow shot counts one
    EXPECT_EQ(p.modifierShots[0], 1);
    EXPECT_EQ(p.modifierShots[1], 0);
    EXPECT_EQ(p.modifiers, kModifierAcid);
    // Thirty steps are one crossbow interval, so exactly one more shot is counted.
    step(30);
    EXPECT_EQ(p.modifierShots[0], 0);
    EXPECT_EQ(p.modifiers, 0);

    // The flame thrower counts one per ten flames.
    p.selectWeapon(kSlotFlameThrower, 100);
    p.modifiers = kModifierAcid;
    p.modifierShots[0] = 1;
    // The flame thrower's interval is a single step, so nine steps give nine flames, one short of
    // the ten that count as a shot.
    step(9);
    EXPECT_EQ(p.modifierShots[0], 1);
    step();
    EXPECT_EQ(p.modifierShots[0], 0);

    // From level 38 the boost applies without the level being finished. It makes the modifiers
    // permanent; otherwise the 30 flames below would lower each count by 3.
    p.progress = 38;
    p.applyLevelBoost();
    EXPECT_EQ(p.modifiers, kModifierAcid | kModifierBounce | kModifierClone);
    EXPECT_EQ(p.modifierShots[0], 30);
    step(30);
    EXPECT_EQ(p.modifierShots[0], 30);
    EXPECT_TRUE(p.permanentModifiers);
}

// The rows build on one another: each lists the full state after its upgrade, including what
// earlier rows left. A repeated id starts from the base again, so the crossbow's 150 damage
// becomes 225 at 1.5 and then 300 at 2, not 450. Reordering or inserting a row changes the
// expectations below it.
TEST_F(PlayerTest, UpgradeIdsActOnTheirValues) {
    PlayerCombatCharacterEntity& p = makePlayer();
    WeaponEntity& crossbow = *p.weapons[kSlotCrossbow];
    WeaponEntity& coil = *p.weapons[kSlotCoilGun];
    WeaponEntity& ice = *p.weapons[kSlotIceBeam];
    struct Case {
        int id;
        float value;
        float maxHealth;
        int crossbowDamage, crossbowMaxAmmo, coilDamage, coilMaxAmmo, iceMaxAmmo;
        float crossbowRate;
    };
    const Case cases[] = {
        {1, 2.0f, 2250, 150, -1, 40, 60, 600, 1.0f},
        {1, 3.0f, 3375, 150, -1, 40, 60, 600, 1.0f}, // scaled from the stored value
        {2, 1.5f, 3375, 225, -1, 40, 60, 600, 1.0f},
        {2, 2.0f, 3375, 300, -1, 40, 60, 600, 1.0f}, // from the base, not the last
        {3, 2.0f, 3375, 300, -1, 40, 60, 600, 1.0f}, // unlimited stays unlimited
        {3, 0.5f, 3375, 300, -1, 40, 60, 600, 1.0f},
        {4, 1.5f, 3375, 300, -1, 60, 60, 600, 1.0f},
        {5, 2.0f, 3375, 300, -1, 60, 120, 600, 1.0f},
        {17, 1.5f, 3375, 300, -1, 60, 120, 900, 1.0f},
        {12, 0.5f, 3375, 300, -1, 60, 120, 900, 0.5f},
        {20, 9.0f, 3375, 300, -1, 60, 120, 900, 0.5f}, // no such id
        {-1, 9.0f, 3375, 300, -1, 60, 120, 900, 0.5f},
        {1, 0.0f, 0, 300, -1, 60, 120, 900, 0.5f},
        {1, 2.0f, 0, 300, -1, 60, 120, 900, 0.5f}, // a stored 0 leaves the maximum
    };
    for (const Case& c : cases) {
        p.applyUpgrade(c.id, c.value, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(p.maxHealth, c.maxHealth) << c.id << " " << c.value;
        EXPECT_EQ(crossbow.maxDamage, c.crossbowDamage) << c.id << " " << c.value;
        EXPECT_EQ(crossbow.maxAmmo, c.crossbowMaxAmmo) << c.id << " " << c.value;
        EXPECT_EQ(coil.minDamage, c.coilDamage) << c.id << " " << c.value;
        EXPECT_EQ(coil.maxAmmo, c.coilMaxAmmo) << c.id << " " << c.value;
        EXPECT_EQ(ice.maxAmmo, c.iceMaxAmmo) << c.id << " " << c.value;
        EXPECT_FLOAT_EQ(crossbow.rateMultiplier, c.crossbowRate) << c.id << " " << c.value;
    }
    // The maximum rose to 3375 and fell to 0, but the current health is left as it was.
    EXPECT_EQ(p.health, 1125.0f);
    // The crossbow still shoots after its ammunition upgrades.
    EXPECT_FALSE(crossbow.isOutOfAmmo());
    EXPECT_NE(crossbow.ammo, 0);
    p.incUpgradeLevel(5);
    p.incUpgradeLevel(20);
    EXPECT_EQ(p.upgradeLevels[5], 1);
}

// An interval of 4 heals on the fourth step. A tenth of the 1125 maximum is 112.5, and 100 becomes
// 212, so the half is dropped. An interval that truncates to 0 must heal nothing instead of
// healing on each step.
TEST_F(PlayerTest, RegenerationHealsEveryWholeInterval) {
    PlayerCombatCharacterEntity& p = makePlayer();
    p.health = 100;
    p.applyUpgrade(10, 10.0f, 0.5f, 1.0f); // an interval that truncates to 0
    step(10);
    EXPECT_EQ(p.health, 100.0f);
    p.applyUpgrade(10, 10.0f, 4.0f, 1.0f);
    // Starts the count from a known value, whatever the ten steps above left in it.
    p.regenCounter = 0;
    step(3);
    EXPECT_EQ(p.health, 100.0f);
    step();
    EXPECT_EQ(p.health, 212.0f);
}

// The diagonal push is blocked in x only: z must grow on each of the twenty steps, also after the
// wall stops x.
TEST_F(PlayerTest, TheMovingPlayerSlidesAlongAWall) {
    // A wall along z whose face at x = 1040 the player's box (20 wide) meets at x = 1030.
    GameEntity wall(1000, nullptr, 1100, 0, 1000, kMaskWall);
    wall.boxWidth = 120;
    wall.boxDepth = 2000;
    // The wall lives on the stack, so it has to leave the registry before the test returns;
    // TearDown would otherwise walk over a dead pointer.
    EntityRegistery::registerEntity(&wall);
    PlayerCombatCharacterEntity& p = makePlayer(true, 1020, 1000);
    controller->throttle = 50;
    // The controller's vectors lie in a plane: their y component becomes z on the ground.
    controller->moveDir = {0.7071f, 0.7071f, 0}; // +x and +z on the ground
    controller->aim = {0, 1, 0};
    float lastZ = p.position.z;
    for (int i = 0; i < 20; ++i) {
        step();
        EXPECT_LT(p.position.x + p.boxWidth / 2, 1040.0f) << i;
        EXPECT_GT(p.position.z, lastZ) << i;
        lastZ = p.position.z;
    }
    // The player starts at 1020. Without this check, one that never moved in x would pass the wall
    // test as well.
    EXPECT_GT(p.position.x, 1025.0f) << "it reached the wall";
    EntityRegistery::unregisterEntity(&wall);
}

// Adds the death animation to the archive. The flag must be set before the base SetUp, which
// writes the archive.
class PlayerDeathTest : public PlayerTest {
protected:
    void SetUp() override {
        withDeath = true;
        PlayerTest::SetUp();
    }
};

// 2000 damage against 1125 health stops at 0. While the death plays, further damage is ignored
// even with health put back to 5, so the animation decides this and not the health.
TEST_F(PlayerDeathTest, DyingIgnoresDamageAndEndsTheLevelOnceItHasPlayed) {
    PlayerCombatCharacterEntity& p = makePlayer();
    p.progress = 33;
    p.takeDamage(2000, 1, true);
    EXPECT_EQ(p.health, 0.0f);
    ASSERT_TRUE(p.animations->death->playing_);
    p.health = 5;
    p.takeDamage(10, 1, true);
    EXPECT_EQ(p.health, 5.0f) << "ignored while dying";
    p.health = 0;
    step();
    EXPECT_TRUE(level.calls.empty()) << "the death still plays";

    p.animations->death->playing_ = 0;
    // The clock never ends the animation, so the line above does it by hand. The second step shows
    // that the level is finished once only: progress goes from 33 to 34 a single time and each
    // call appears once.
    step(2);
    EXPECT_EQ(p.progress, 34);
    EXPECT_EQ(level.calls, (std::vector<std::string>{"setNextIndex(34)", "clearShakes", "finish"}));
}

// In survival the money is the score that gets saved. The steps after death must not ask for the
// menu again, and destroying the instance makes load() read the score from disk.
TEST_F(PlayerTest, ASurvivalDeathSavesTheScoreOnceAndAsksForTheLoseMenu) {
    level.mode = 1;
    PlayerCombatCharacterEntity& p = makePlayer();
    p.money = 321;
    p.takeDamage(2000, 1, true); // an empty death animation ends at its first update
    step(3);
    EXPECT_EQ(std::count(level.calls.begin(), level.calls.end(), "loseMenu"), 1);
    SurvivalSaveDataC::destroyInstance();
    SurvivalSaveDataC::getInstance()->load();
    EXPECT_EQ(SurvivalSaveDataC::getInstance()->scores[0], 321);
}

// The constructor reads nextMode and prints the mode, so the output capture has to surround
// makePlayer. Survival ignores the 999 saved and lowers the difficulty from 3 to 1.
TEST_F(PlayerTest, SurvivalPlayStartsWithoutMoneyAtDifficultyOne) {
    AdventureSaveDataC::getInstance()->load();
    AdventureSaveDataC::getInstance()->savedMoney = 999;
    currentDifficulty = 3;
    level.nextMode = 1;
    testing::internal::CaptureStdout();
    PlayerCombatCharacterEntity& p = makePlayer();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("In survivor mode..\n"), std::string::npos);
    EXPECT_EQ(p.money, 0);
    EXPECT_EQ(currentDifficulty, 1);

    level.nextMode = 0;
    testing::internal::CaptureStdout();
    // The fixture holds one player, so this call destroys the first; p must not be used from here
    // on.
    PlayerCombatCharacterEntity& q = makePlayer();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("In adventure mode..\n"), std::string::npos);
    EXPECT_EQ(q.money, 999);
}

// Moving against the aim plays the legs with step -1. Turning the aim round moves the pose from
// composition 0 to 8 and the legs from 14 to 6: eight of the sixteen directions are half a turn.
TEST_F(PlayerTest, ThePlayerOwnsItsControllerAndTheLegsWalkBackwardsAwayFromTheAim) {
    PlayerCombatCharacterEntity& p = makePlayer();
    EXPECT_EQ(controller->owner, &p);
    controller->aim = {1, 0, 0};      // ground aim +X
    controller->moveDir = {-1, 0, 0}; // walking toward -X
    controller->throttle = 50;
    step();
    EXPECT_EQ(p.animations->legs->step_, -1);
    EXPECT_EQ(p.animations->legs->compositionIndex_, 14);
    EXPECT_EQ(p.animations->pose->compositionIndex_, 0);
    EXPECT_EQ(p.animation()->compositionIndex_, 0);

    controller->aim = {-1, 0, 0};
    step();
    EXPECT_EQ(p.animations->legs->step_, 1);
    EXPECT_EQ(p.animations->legs->compositionIndex_, 6);
    EXPECT_EQ(p.animations->pose->compositionIndex_, 8);
    EXPECT_NEAR(p.directionalSpeed, 0.03f, 1e-6f);
}

// The factor 0.875 lengthens the crossbow's interval from 30 to about 34.3 steps and darkens the
// tint from 255 to about 223. After the five steps of the effect, intervals and tint are back at
// their normal values.
TEST_F(PlayerTest, AnIceHitSlowsEveryGunUntilTheEffectEnds) {
    PlayerCombatCharacterEntity& p = makePlayer();
    p.applyIceEffect(5);
    EXPECT_FLOAT_EQ(p.iceFactor, 0.875f);
    EXPECT_FLOAT_EQ(p.weapons[kSlotCrossbow]->interval, 30.0f / 0.875f);
    EXPECT_FLOAT_EQ(p.animations->idles[0]->tint_[0], 255.0f * 0.875f);
    step(5);
    EXPECT_FALSE(p.frozen);
    EXPECT_NEAR(p.weapons[kSlotCrossbow]->interval, 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.weapons[kSlotFlameThrower]->interval, 1.0f);
    EXPECT_FLOAT_EQ(p.animations->idles[0]->tint_[0], 255.0f);
}

// With no controller and no body there are no animations, so update and draw must cope with null
// pointers. Damage still counts: 2000 against 1125 leaves 0.
TEST_F(PlayerTest, APlaceholderWithoutBodyIsNeverAnimated) {
    PlayerCombatCharacterEntity placeholder(nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(placeholder.animations, nullptr);
    EXPECT_EQ(placeholder.health, 1125.0f);
    placeholder.update();
    placeholder.draw();
    placeholder.takeDamage(2000, 1, true);
    EXPECT_EQ(placeholder.health, 0.0f);
}

} // namespace
} // namespace playertest
