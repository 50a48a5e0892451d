// The guns with their shots' textured sprites (so a GL context): the construction values,
// the coil gun's fan, the flame thrower's charge, the ice beam's segments, the grenade that
// explodes once, and sustained fire that stops allocating once the pools hold enough.
#include "tests/world/combat/combat_fixture.h"

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "tests/support/gl_window.h"
#include "world/combat/coil_gun_weapon_entity.h"
#include "world/combat/crossbow_weapon_entity.h"
#include "world/combat/flame_projectile.h"
#include "world/combat/flame_thrower_weapon_entity.h"
#include "world/combat/grenade.h"
#include "world/combat/grenade_launcher_weapon_entity.h"
#include "world/combat/ice_beam_weapon_entity.h"
#include "world/combat/ice_projectile.h"
#include "world/combat/machinegun_weapon_entity.h"
#include "world/particles/particle_system.h"

using namespace combat_test;
using HGE::hgeParticleSystem;

namespace {

// Counted through playsOf, which compares buffers rather than names, so a play on any voice is
// found.
constexpr const char* kExplode = "game/data/audio/sounds/grenade_explode_01.wav";

// Fixture for guns fired by hand. Tests call trigger directly, then look up what it registered by
// exact type, because trigger does not hand its shots back.
class Guns : public CombatTest {
protected:
    void SetUp() override {
        // The base runs first, even when the test is about to be skipped: GoogleTest still calls
        // TearDown after a skip, and that expects the grid, services and sound manager to be set
        // up.
        CombatTest::SetUp();
        // The skip returns from SetUp at once, so beginFrame is not reached without a display and
        // the test body does not run.
        if (!testgl::hasDisplay()) GTEST_SKIP() << "no X display (DISPLAY unset)";
        testgl::beginFrame();
    }

    // Lists registered entities whose dynamic type is exactly T. Objects of a class derived from T
    // are left out, so asking for Projectile counts nails and bullets but not a grenade or a
    // flame. The exact match is also what makes the static_cast valid.
    template <class T>
    static std::vector<T*> registered() {
        std::vector<T*> out;
        for (GameEntity* e : EntityRegistery::entities())
            if (typeid(*e) == typeid(T)) out.push_back(static_cast<T*>(e));
        return out;
    }
    // Counts the T objects in the registry and in the pool together, so a shot that finishes and
    // is pooled does not change the sum; only making another one, or clearing, does.
    template <class T>
    static size_t madeSoFar() {
        return registered<T>().size() + EntityRegistery::pooled(typeid(T)).size();
    }
    // Angle in the ground plane in degrees, ignoring y: (1, 0, 0) gives 0 and (0, 0, 1) gives 90.
    static float heading(const vec3& d) { return std::atan2(d.z, d.x) * 180.0f / kPi; }

    // Passed to the guns as the shooter but never registered, so it is not among the entities the
    // tests count.
    TestCharacter owner{kTeamPlayer};
};

} // namespace

TEST_F(Guns, ConstructionValues) {
    CrossbowWeaponEntity crossbow(0, 0, 0, 100);
    CoilGunWeaponEntity coil(0, 0, 0, 100);
    MachinegunWeaponEntity gun(5, 5, 35, 100);
    GrenadeLauncherWeaponEntity launcher(0, 0, 0, 100);
    FlameThrowerWeaponEntity flame(0, 0, 0, 30);
    IceBeamWeaponEntity ice(0, 0, 0, 30);
    struct Case {
        const char* what;
        WeaponEntity& w;
        float interval;
        int ammo, maxAmmo, damage, element;
        float chargeRate;
        int looping;
    } cases[] = {
        {"crossbow", crossbow, 30, -1, -1, 150, kElementPlain, 1.0f, 0},
        {"coil gun", coil, 35, 0, 60, 40, kElementPlain, 1.0f, 0},
        {"machine gun", gun, 5, 0, 300, 40, kElementPlain, 1.0f, 0},
        {"grenade launcher", launcher, 35, 0, 60, 100, kElementBlast, 1.0f, 0},
        {"flame thrower", flame, 1, 0, 600, 7, kElementFire, 0.1f, 1},
        {"ice beam", ice, 1, 0, 600, 2, kElementIce, 0.1f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.w.interval, c.interval) << c.what;
        // The counter starts at the full interval, so a new gun does not have to wait before its
        // first shot.
        EXPECT_EQ(c.w.cooldownCounter, static_cast<int>(c.interval)) << c.what;
        EXPECT_EQ(c.w.ammo, c.ammo) << c.what;
        EXPECT_EQ(c.w.maxAmmo, c.maxAmmo) << c.what;
        EXPECT_EQ(c.w.minDamage, c.damage) << c.what;
        EXPECT_EQ(c.w.maxDamage, c.damage) << c.what;
        EXPECT_EQ(c.w.elementFlags, c.element) << c.what;
        EXPECT_EQ(c.w.chargeRate, c.chargeRate) << c.what;
        EXPECT_EQ(c.w.loopingSound, c.looping) << c.what;
        EXPECT_NE(c.w.fireSound.handle.key, 0u) << c.what;
    }
    // Ammo of -1 means unlimited: the crossbow is not out of ammo, while the coil gun's 0 is
    // empty.
    EXPECT_FALSE(crossbow.isOutOfAmmo());
    EXPECT_TRUE(coil.isOutOfAmmo());
    EXPECT_EQ(gun.spreadCap, 35.0f);
}

TEST_F(Guns, OneCoilGunShotIsFiveNails) {
    CoilGunWeaponEntity coil(0, 0, 0, 100);
    // One round pays for the whole fan, so the second trigger below finds the gun empty.
    coil.ammo = 1;
    coil.trigger({500, 30, 500}, {1, 0, 0}, &owner, 8);
    EXPECT_EQ(coil.ammo, 0);
    std::vector<Projectile*> nails = registered<Projectile>();
    ASSERT_EQ(nails.size(), 5u);
    // Neighbouring nails are 11.25 degrees apart, a 45 degree fan centred on the aim. The
    // comparison by index also fixes the order in which they are registered.
    const float angles[] = {-22.5f, -11.25f, 0.0f, 11.25f, 22.5f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(heading(nails[k]->direction), angles[k], 1e-3) << k;
        EXPECT_EQ(nails[k]->hitMask, kMaskEnemyBody);
        EXPECT_EQ(nails[k]->damage, 40.0f);
        ASSERT_TRUE(nails[k]->mainSprite()->texture_);
    }
    // With no ammo left, trigger must add nothing; no step has run, so the first five are still
    // registered.
    coil.trigger({500, 30, 500}, {1, 0, 0}, &owner, 8);
    EXPECT_EQ(registered<Projectile>().size(), 5u);
}

TEST_F(Guns, TheTenthFlameIsOneCountedShot) {
    FlameThrowerWeaponEntity flame(0, 0, 0, 30);
    flame.ammo = 600;
    // Trigger does not wait for the cooldown, so repeated calls need no update between them. At a
    // chargeRate of 0.1, nine calls charge about 0.9 of a shot.
    for (int i = 0; i < 9; ++i) flame.trigger({500, 30, 500}, {1, 0, 0}, &owner, 8);
    // Asking early must not discard the partial charge, or the tenth flame would not complete a
    // shot.
    EXPECT_EQ(flame.consumeShots(), 0);
    flame.trigger({500, 30, 500}, {1, 0, 0}, &owner, 8);
    EXPECT_EQ(flame.consumeShots(), 1);
    // Ammo falls by one per flame, 600 - 10 = 590, although only one shot is counted.
    EXPECT_EQ(flame.ammo, 590);
    std::vector<FlameProjectile*> flames = registered<FlameProjectile>();
    ASSERT_EQ(flames.size(), 10u);
    EXPECT_EQ(flames[0]->speed, 5.0f);
    EXPECT_EQ(flames[0]->effectDuration, 500);
    EXPECT_EQ(flames[0]->ticksLeft, 30);
    EXPECT_EQ(flames[0]->layer, 4);
}

TEST_F(Guns, IceBeamSegmentsFollowTheTracer) {
    GameEntity* w = wall(720, 100); // its near face 600 ahead of the muzzle
    IceBeamWeaponEntity ice(0, 0, 0, 30);
    ice.ammo = 600;
    ice.trigger({100, 30, 100}, {1, 0, 0}, &owner, 8);
    ASSERT_EQ(ice.segmentCount, 3);
    // The wall's near face is at 720 - 40 / 2 = 700 and the muzzle at 100, so the beam is 600
    // long: two full segments of 250 and a remainder of 100.
    const float lengths[] = {250, 250, 100};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::sqrt(vec3LengthSq(vec3Sub(ice.segments[i]->end_, ice.segments[i]->start_))), lengths[i], 0.02f)
            << i;
    const vec3 end = ice.segments[2]->end_;
    EXPECT_NEAR(end.x, 700.0f, 0.02f);
    // One trigger takes the ice beam's damage of 2 from the wall's 1000.
    EXPECT_EQ(w->health, 998.0f);
    // The hit effect at the end of the beam (the mist lies along it).
    bool hitEffect = false;
    for (int i = 0; i < services.pool.count; ++i) {
        const hgeParticleSystem* e = services.pool.systems[i];
        if (e->locationX == end.x && e->locationY == end.y && e->locationZ == end.z) hitEffect = true;
    }
    EXPECT_TRUE(hitEffect);
    EXPECT_FLOAT_EQ(ice.textureScroll, -0.1f);

    // A second shot before the frame is drawn builds the rest of the ten; a third none, yet
    // its tracer flies like the others.
    ice.trigger({100, 30, 300}, {1, 0, 0}, &owner, 8);
    // This beam passes beside the wall, which spans z 80 to 120. Three segments are already used,
    // so it gets at most seven, starting at index 3.
    EXPECT_EQ(ice.segmentCount, 10);
    EXPECT_NEAR(ice.segments[3]->start_.z, 300.0f, 1e-3);
    ice.trigger({100, 30, 500}, {1, 0, 0}, &owner, 8);
    EXPECT_EQ(ice.segmentCount, 10);
    EXPECT_EQ(registered<IceProjectile>().size(), 3u);
    steps(1);
    EXPECT_EQ(registered<IceProjectile>().size(), 2u); // the first one stopped at the wall
    ice.draw();
    // Drawing resets the count but keeps the segment objects, which is why segment 0 can still be
    // read afterwards.
    EXPECT_EQ(ice.segmentCount, 0);
    EXPECT_EQ(ice.segments[0]->vertices_[0].alpha, 255);
}

TEST_F(Guns, AGrenadeExplodesOnce) {
    struct Case {
        const char* what;
        const char* targetName; // null: open space
        int fuse;               // steps of fuse left at launch (0: the launcher's)
    } cases[] = {
        {"the fuse alone", nullptr, 0},
        {"the fuse running out in the step of a hit", "zombie", 1},
        {"deflected by the golem", "golem", 0},
    };
    // A fixed seed makes the random rolls the same on every run.
    seedRandomFloat(31);
    float z = 100;
    for (const Case& c : cases) {
        // Each case starts with empty registry and pool, so madeSoFar counts only its own nails.
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        TestCharacter* target = nullptr;
        if (c.targetName) {
            // Health of 1000 lets the target outlive a blast of 100, so its remaining health can
            // be checked.
            target = body(180, z, kTeamEnemy, 1000);
            target->name = c.targetName;
        }
        GrenadeLauncherWeaponEntity launcher(0, 0, 0, 100);
        launcher.ammo = 1;
        // The voices keep their record across cases, so plays are compared as a difference.
        const int explosionsBefore = playsOf(kExplode);
        launcher.trigger({100, 30, z}, {1, 0, 0}, &owner, 8);
        std::vector<Grenade*> grenades = registered<Grenade>();
        ASSERT_EQ(grenades.size(), 1u) << c.what;
        Grenade* g = grenades[0];
        if (c.fuse) g->ticksLeft = c.fuse;
        int step = 0;
        // The step limit turns a grenade that never explodes into a failed assertion instead of an
        // endless loop.
        while (!g->exploded && step < 200) {
            steps(1);
            ++step;
        }
        ASSERT_TRUE(g->exploded) << c.what;
        EXPECT_EQ(registered<Projectile>().size(), 5u) << c.what; // five nails, once
        EXPECT_EQ(playsOf(kExplode) - explosionsBefore, 1) << c.what;
        // The golem takes the blast (and maybe a nail, which flies in the same step).
        if (c.targetName && !c.fuse) {
            EXPECT_LE(target->health, 900.0f) << c.what;
        }
        // Long enough for a second explosion to show up as another play or as extra nails.
        steps(300);
        EXPECT_EQ(playsOf(kExplode) - explosionsBefore, 1) << c.what;
        EXPECT_EQ(madeSoFar<Projectile>(), 5u) << c.what;
        // Reading g here relies on a finished grenade being kept in the pool rather than deleted.
        EXPECT_FALSE(g->inRegistry) << c.what; // finished once the explosion ended
        z += 300;
        retireRecyclables();
    }
}

TEST_F(Guns, SustainedFireAllocatesNothingOncePooled) {
    // No spread, so every bullet lives as long as the one before it and the pools settle.
    MachinegunWeaponEntity gun(0, 0, 0, 100);
    FlameThrowerWeaponEntity flame(0, 0, 0, 30);
    // Far more than 600 steps can use, so neither gun runs dry and changes the rate of fire.
    gun.ammo = gun.maxAmmo = 100000;
    flame.ammo = flame.maxAmmo = 100000;
    // Stops every bullet after the same flight, at x = 1180, 680 ahead of the muzzle.
    wall(1200, 500, 40, 2000);
    auto fireStep = [&] {
        for (WeaponEntity* w : {static_cast<WeaponEntity*>(&gun), static_cast<WeaponEntity*>(&flame)}) {
            w->update();
            // Fires once less than one step of cooldown remains. With a multiplier of 1 and an
            // interval of 5, a counter of 4 leaves 1 and waits; 5 leaves 0 and fires.
            if (w->rateMultiplier * w->interval - static_cast<float>(w->cooldownCounter) < 1.0f)
                w->trigger({500, 30, 500}, {1, 0, 0}, &owner, 8);
        }
        EntityRegistery::updateAll();
        services.pool.update(0.01f);
    };
    // Collects object addresses from the registry and the three pools, so an object moving between
    // them stays in the set and only a newly made one adds to it.
    auto everything = [] {
        std::set<const GameEntity*> out;
        for (GameEntity* e : EntityRegistery::entities()) out.insert(e);
        for (const std::type_info* t : {&typeid(Projectile), &typeid(FlameProjectile), &typeid(hgeParticleSystem)})
            for (GameEntity* e : EntityRegistery::pooled(*t)) out.insert(e);
        return out;
    };
    for (int i = 0; i < 300; ++i) fireStep();
    const std::set<const GameEntity*> warm = everything();
    // Guards against an empty comparison: without flames in flight, the two sets would match
    // trivially.
    EXPECT_GT(madeSoFar<FlameProjectile>(), 20u);
    for (int i = 0; i < 300; ++i) fireStep();
    const std::set<const GameEntity*> later = everything();
    // Equal size, together with every later object being in the warm set, means the two sets are
    // identical.
    EXPECT_EQ(later.size(), warm.size());
    for (const GameEntity* e : later)
        EXPECT_TRUE(warm.count(e)) << "a " << typeid(*e).name() << " made after the warm-up";
}
