// The weapon base, the launch of a projectile and the trace weapon: ammunition, cooldown,
// spread, charge, the looping sound, the sprite rows of a launch, the hit mask by the
// owner's team (and a shot fired by nobody), and the pistol's ray.
#include "tests/world/combat/combat_fixture.h"

#include <array>
#include <cmath>

#include "engine/core/random.h"
#include "tools/formats/anim_writer.h"
#include "world/combat/enemy_range_weapon_entity.h"
#include "world/combat/trace_weapon_entity.h"
#include "world/combat/weapon_entity.h"

using namespace combat_test;

namespace {

constexpr const char* kShotSound = "game/data/audio/sounds/test_shot.wav";

// A weapon kind that records its shots.
class RecordingWeapon : public WeaponEntity {
public:
    // Spread, growth and cap default to 0, so a test that ignores them gets its directions back
    // unturned.
    RecordingWeapon(int interval, int ammo, float spread = 0, float growth = 0, float cap = 0)
        : WeaponEntity(interval, ammo, ammo, 1, 1, spread, growth, cap, 100) {}
    void fire(const vec3& p, const vec3& d, GameEntity* o, int m) override {
        // The direction arriving here has already been turned by the spread in trigger, which is
        // why the spread test can read its angles from this list.
        WeaponEntity::fire(p, d, o, m);
        directions.push_back(d);
    }
    std::vector<vec3> directions;
};

// The angle is measured in the x-z plane: +x is 0 degrees and +z is 90. Height is ignored.
float headingDegrees(const vec3& d) { return std::atan2(d.z, d.x) * 180.0f / kPi; }

class Weapons : public CombatTest {};

} // namespace

TEST_F(Weapons, AmmunitionRunsOutAndUnlimitedStaysUnlimited) {
    RecordingWeapon w(10, 3);
    w.fireSound.load(kShotSound);
    for (int i = 0; i < 3; ++i) {
        w.trigger({}, {1, 0, 0}, nullptr, 8);
        // Stopping the sound after each shot makes the next trigger start it afresh, so three
        // shots count as three plays.
        w.fireSound.stop();
    }
    EXPECT_EQ(w.directions.size(), 3u);
    EXPECT_EQ(w.ammo, 0);
    EXPECT_TRUE(w.isOutOfAmmo());
    // A shot sets the counter to 0, so a value of 7 that survives the next trigger proves that no
    // cooldown was started.
    w.cooldownCounter = 7;
    const int plays = playsOf(kShotSound);
    w.trigger({}, {1, 0, 0}, nullptr, 8);
    EXPECT_EQ(w.directions.size(), 3u);    // no shot,
    EXPECT_EQ(w.cooldownCounter, 7);       // no cooldown restart,
    EXPECT_EQ(playsOf(kShotSound), plays); // no sound
    EXPECT_EQ(plays, 3);

    // An ammunition of -1 means unlimited and must not be counted down: after 50 shots it is still
    // -1.
    RecordingWeapon unlimited(10, -1);
    for (int i = 0; i < 50; ++i) unlimited.trigger({}, {1, 0, 0}, nullptr, 8);
    EXPECT_EQ(unlimited.ammo, -1);
    EXPECT_EQ(unlimited.directions.size(), 50u);
    EXPECT_TRUE(unlimited.isOutOfAmmo()); // only the crossbow answers otherwise
}

TEST_F(Weapons, CooldownSettlesAtTheWholeInterval) {
    struct Case {
        float interval, rate;
        int settled;
    } cases[] = {{30, 1.0f, 30}, {7.5f, 1.0f, 7}, {30, 0.5f, 15}, {1, 1.0f, 1}};
    for (const Case& c : cases) {
        RecordingWeapon w(30, -1);
        // The constructor takes a whole number, so a fractional interval such as 7.5 has to be
        // written into the field.
        w.interval = c.interval;
        w.rateMultiplier = c.rate;
        w.trigger({}, {1, 0, 0}, nullptr, 8);
        EXPECT_EQ(w.cooldownCounter, 0);
        // Sixty steps are twice the longest limit here, so the counter has settled in every case.
        // The limit is interval times rate, cut to a whole number: 30 x 0.5 gives 15, and 7.5
        // gives 7.
        for (int i = 0; i < 60; ++i) w.update();
        EXPECT_EQ(w.cooldownCounter, c.settled) << c.interval << " x " << c.rate;
    }
    // The counter climbs one per step up to the limit.
    EXPECT_EQ(advanceCooldown(29, 30, 1.0f), 30);
    EXPECT_EQ(advanceCooldown(7, 7.5f, 1.0f), 7);
    // A counter already above the limit, as after the interval shrinks, is pulled down to it.
    EXPECT_EQ(advanceCooldown(40, 30, 1.0f), 30);
}

TEST_F(Weapons, SpreadGrowsWithSustainedFireAndDecays) {
    RecordingWeapon w(5, -1, 5, 5, 35);
    // Draws the next two random numbers, then seeds again so that the weapon draws the same two.
    // This works only while each trigger takes exactly one number and update takes none.
    seedRandomFloat(4242);
    const float r1 = randomFloat();
    const float r2 = randomFloat();
    seedRandomFloat(4242);
    w.trigger({}, {1, 0, 0}, nullptr, 8);
    EXPECT_NEAR(headingDegrees(w.directions[0]), (r1 - 0.5f) * 5.0f, 1e-3); // within +-2.5
    EXPECT_LE(std::fabs(headingDegrees(w.directions[0])), 2.5f);
    // The growth is added after the shot, so the first shot is turned by the base spread alone and
    // the second by base plus extra.
    EXPECT_FLOAT_EQ(w.extraSpread, 5.0f);
    w.update();
    // Each update keeps 99 percent of the extra spread: 5 becomes 4.95.
    EXPECT_FLOAT_EQ(w.extraSpread, 4.95f);
    w.trigger({}, {1, 0, 0}, nullptr, 8);
    EXPECT_NEAR(headingDegrees(w.directions[1]), (r2 - 0.5f) * (5.0f + 4.95f), 1e-3);
    for (int i = 0; i < 20; ++i) w.trigger({}, {1, 0, 0}, nullptr, 8);
    EXPECT_FLOAT_EQ(w.extraSpread, 35.0f);
    // The full angle is at most 5 + 35 = 40 degrees, which is 20 to either side.
    for (const vec3& d : w.directions) EXPECT_LE(std::fabs(headingDegrees(d)), 20.0f + 1e-3f);
    // 0.99 to the power of 69 is about 0.5, so 35 falls to about 17.5.
    for (int i = 0; i < 69; ++i) w.update();
    EXPECT_NEAR(w.extraSpread, 17.5f, 0.2f); // halved in about 69 steps
}

TEST_F(Weapons, ChargeCountsTenFlameShotsAsOne) {
    RecordingWeapon w(1, -1);
    w.chargeRate = 0.1f;
    for (int i = 0; i < 9; ++i) w.trigger({}, {1, 0, 0}, nullptr, 8);
    // Nine shots make a charge of 0.9, which is no whole shot yet. Asking must not discard it,
    // because the tenth shot completes the 1.
    EXPECT_EQ(w.consumeShots(), 0);
    w.trigger({}, {1, 0, 0}, nullptr, 8);
    EXPECT_EQ(w.consumeShots(), 1);
    EXPECT_EQ(w.charge, 0.0f);
    EXPECT_EQ(w.shots, 1); // kept until the next counted shot
}

TEST_F(Weapons, LoopingSoundStopsOneStepAfterTheLastShot) {
    RecordingWeapon w(1, -1);
    w.loopingSound = 1;
    w.fireSound.load(kShotSound);
    for (int step = 0; step < 5; ++step) {
        w.trigger({}, {1, 0, 0}, nullptr, 8);
        // The update belongs to the same step as the shot and must leave the sound running. Only
        // an update with no trigger since the last one stops it.
        w.update();
        EXPECT_TRUE(w.fireSound.isPlaying()) << step;
    }
    EXPECT_EQ(playsOf(kShotSound), 1); // started once, kept going
    w.update();
    EXPECT_FALSE(w.fireSound.isPlaying());
}

namespace {

// A projectile animation of four rows without images: row r at (10 r, 20 r), 8 x 4; row 1
// takes its place from its first key's anchor.
std::vector<u8> rowsFile() {
    AnimFile f;
    f.compositions.allocate(1);
    AnimComposition& c = f.compositions[0];
    c.fps = 1;
    c.layers.allocate(4);
    for (u32 r = 0; r < 4; ++r) {
        AnimLayer& l = c.layers[r];
        l.source = -1;
        l.sourceX = static_cast<s16>(10 * r);
        l.sourceY = static_cast<s16>(20 * r);
        l.width = 8;
        l.height = 4;
        l.keys.allocate(1);
        // The anchors repeat the source positions, so a row gives the same rectangle whichever of
        // the two it is read from.
        l.keys[0].anchorX = 10.0f * r;
        l.keys[0].anchorY = 20.0f * r;
    }
    // A source position of -1 sends the reader to the first key's anchor, (10, 20) for this row.
    c.layers[1].sourceX = c.layers[1].sourceY = -1;
    return writeAnimFile(f);
}

class Launch : public CombatTest {
protected:
    void prepareArchive(ArchiveFixture& a) override { a.add("anim/rows.bin", rowsFile()); }
    // Element 3 of the rectangle is its left edge, which is 10 r for row r; an edge at 20
    // therefore means row 2.
    static int rowOf(const Sprite* s) { return static_cast<int>(s->sourceRect_[3]) / 10; }
};

} // namespace

TEST_F(Launch, PreparesTheFlightFromTheWeaponAndTheOwner) {
    TestGun gun(10, 20, "anim/rows.bin");
    gun.elementFlags = kElementBlast;
    gun.range = 42.9f;
    TestCharacter owner(kTeamPlayer);
    // The fields below get values that differ from what launch should write, so one it leaves
    // alone is noticed.
    auto* p = new Projectile({0, 0, 1}, "");
    p->speed = 3;
    p->speedScale = 7;
    p->stayOnStop = 0;
    p->effectDuration = 9;
    p->zombieKills = 2;
    // The range of 42.9 becomes 42 whole ticks, and the last argument, 77, ends up as the effect
    // duration.
    gun.launch(p, "", {150, 30, 250}, {1, 0, 0}, &owner, 77);
    // The test called launch directly, so it also hands the projectile to the registry itself.
    EntityRegistery::registerEntity(p);
    EXPECT_EQ(p->ticksLeft, 42);
    EXPECT_EQ(p->lifetime, 42);
    EXPECT_EQ(p->recyclable, 1);
    EXPECT_EQ(p->position.x, 150.0f);
    EXPECT_EQ(p->boxCentreZ, 250.0f);
    EXPECT_EQ(p->owner, &owner);
    EXPECT_EQ(p->speed, 20.0f);
    EXPECT_EQ(p->speedScale, 1.0f);
    EXPECT_EQ(p->elementFlags, kElementBlast);
    EXPECT_EQ(p->stayOnStop, 1);
    EXPECT_EQ(p->hitMask, kMaskEnemyBody);
    EXPECT_GE(p->damage, 10.0f);
    EXPECT_LT(p->damage, 20.0f);
    EXPECT_EQ(p->effectDuration, 77);
    EXPECT_EQ(p->zombieKills, 0);
    EXPECT_FLOAT_EQ(p->yaw, 0.0f);
}

TEST_F(Launch, SpriteRowsFollowTheModifiersAndTheCloneShot) {
    TestGun gun(1, 1, "anim/rows.bin");
    // The clone row needs both the modifier and the weapon's cloneShot; one without the other
    // changes nothing. When both are set, row 2 wins over the acid row and the bounce sprite is
    // hidden.
    struct Case {
        int modifiers;
        bool cloneShot;
        int mainRow;
        bool bounceVisible;
    } cases[] = {
        {0, false, 0, false},
        {kModifierAcid, false, 1, false},
        {kModifierBounce, false, 0, true},
        {kModifierAcid | kModifierBounce, false, 1, true},
        {kModifierClone, false, 0, false},
        {kModifierClone, true, 2, false},
        {kModifierAcid | kModifierBounce | kModifierClone, true, 2, false},
        {kModifierAcid | kModifierBounce | kModifierClone, false, 1, true},
        {0, true, 0, false},
    };
    for (const Case& c : cases) {
        TestCharacter owner(kTeamPlayer);
        owner.modifiers = c.modifiers;
        gun.cloneShot = c.cloneShot ? 1 : 0;
        Projectile* p = launch(&owner, {100, 0, 100}, {1, 0, 0}, gun);
        EXPECT_EQ(rowOf(p->mainSprite()), c.mainRow) << c.modifiers << " clone " << c.cloneShot;
        EXPECT_EQ(p->bounceSprite->visible_, c.bounceVisible ? 1 : 0) << c.modifiers << " clone " << c.cloneShot;
        // The bounce sprite is set to row 3 whether or not it is shown.
        EXPECT_EQ(rowOf(p->bounceSprite), 3);
        // The rectangle is stored as top, bottom, right, left, so these differences are the width
        // of 8 and the height of 4.
        EXPECT_EQ(p->mainSprite()->sourceRect_[2] - p->mainSprite()->sourceRect_[3], 8.0f);
        EXPECT_EQ(p->mainSprite()->sourceRect_[1] - p->mainSprite()->sourceRect_[0], 4.0f);
    }
}

TEST_F(Launch, MissingAnimationOrRowShowsTheWholeImage) {
    TestGun none(1, 1, "anim/missing.bin");
    TestGun rows(1, 1, "anim/rows.bin");
    Sprite s(TexturePtr(), false, std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}.data());
    // Together with the zeros this is the whole image, 32 wide and 16 high.
    s.sourceRect_[1] = 16;
    s.sourceRect_[2] = 32;
    none.applyAnimFrame(&s, 0);
    // The file has rows 0 to 3, so 4 and -1 fall just outside at either end. Both must leave the
    // rectangle as it was.
    rows.applyAnimFrame(&s, 4);
    rows.applyAnimFrame(&s, -1);
    EXPECT_EQ(s.sourceRect_[0], 0.0f);
    EXPECT_EQ(s.sourceRect_[1], 16.0f);
    EXPECT_EQ(s.sourceRect_[2], 32.0f);
    EXPECT_EQ(s.sourceRect_[3], 0.0f);
}

TEST_F(Launch, HitMaskComesFromTheOwnersTeam) {
    TestGun gun;
    struct Case {
        const char* what;
        int team; // -1: no owner
        int maskAfter;
    } cases[] = {
        {"player side", kTeamPlayer, kMaskEnemyBody},
        {"enemy", kTeamEnemy, kMaskPlayerBody},
        {"neutral keeps the mask", kTeamNeutral, 24},
        {"no owner keeps the mask", -1, 24},
    };
    for (const Case& c : cases) {
        // An owner is built even for the ownerless case, but launch then gets a null pointer
        // instead of it.
        TestCharacter owner(c.team < 0 ? kTeamNeutral : c.team);
        // These modifiers make the ownerless case meaningful: none of them may show on a shot that
        // was given no owner.
        owner.modifiers = kModifierAcid | kModifierBounce;
        auto* p = new Projectile({1, 0, 0}, "");
        p->hitMask = 24;
        gun.launch(p, "", {100, 0, 100}, {1, 0, 0}, c.team < 0 ? nullptr : &owner, 0);
        EntityRegistery::registerEntity(p);
        EXPECT_EQ(p->hitMask, c.maskAfter) << c.what;
        if (c.team < 0) {
            // A shot of nobody carries no modifiers and flies.
            EXPECT_EQ(p->bounceSprite->visible_, 0) << c.what;
            steps(1);
            EXPECT_EQ(p->acidShot, 0);
            EXPECT_FLOAT_EQ(p->position.x, 120.0f);
        }
    }
}

TEST_F(Launch, EnemyShotMovesSpeedTimesScale) {
    EnemyRangeWeaponEntity w(15, 3, 3, "", "", 12.0f, 1.5f, 0, 0, 0, 60);
    TestCharacter enemy(kTeamEnemy);
    enemy.placeAt({500, 0, 500});
    w.trigger({500, 30, 500}, {1, 0, 0}, &enemy, 16);
    // The enemy itself is not registered, so the single entity is the projectile that trigger
    // created.
    ASSERT_EQ(EntityRegistery::entities().size(), 1u);
    auto* p = dynamic_cast<Projectile*>(EntityRegistery::entities()[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hitMask, kMaskPlayerBody);
    EXPECT_EQ(p->ticksLeft, 60);
    steps(1);
    // One step covers speed times scale, 12 x 1.5 = 18, from x = 500.
    EXPECT_FLOAT_EQ(p->position.x, 518.0f);
    EXPECT_EQ(p->position.y, 30.0f);
    EXPECT_EQ(w.shots, 0); // enemy shots count no charge
}

TEST_F(Weapons, PistolHurtsTheNearerOfTwoTargets) {
    TestCharacter* nearer = body(130, 100, kTeamPlayer, 50, kMaskPlayerBody);
    TestCharacter* farther = body(150, 100, kTeamPlayer, 50, kMaskPlayerBody);
    // This body is the first one on the ray, but it is on the shooter's side, so the shot must
    // pass it and hit the one at 130.
    TestCharacter* enemyBody = body(120, 100, kTeamEnemy, 50, kMaskEnemyBody);
    Pistol pistol(1, 4, 0, 0, 0, 60);
    TestCharacter shooter(kTeamEnemy);
    pistol.trigger({100, 0, 100}, {1, 0, 0}, &shooter, 16);
    EXPECT_EQ(nearer->health, 46.0f); // the maximum damage, as plain damage
    EXPECT_EQ(farther->health, 50.0f);
    EXPECT_EQ(enemyBody->health, 50.0f); // only player-side bodies
    EXPECT_EQ(pistol.ammo, -1);
    EXPECT_EQ(EntityRegistery::entities().size(), 3u); // no projectile
    // No mask is passed here, yet the same target is hit again: 46 - 4 = 42.
    pistol.retrigger({100, 0, 100}, {1, 0, 0}, &shooter);
    EXPECT_EQ(nearer->health, 42.0f);
}
