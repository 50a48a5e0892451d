// Shots in flight among walls (mask 30) and targets (mask 8): stopping, bouncing with one
// ricochet, the golem's deflection, acid passing through bodies, the player's hit credits
// and multi-kill achievements, the hit effects only in a game context, the heading of a
// direction, and held emitters that were recycled behind their holder's back.
#include "tests/world/combat/combat_fixture.h"

#include <cmath>

#include "world/combat/combat_effects.h"
#include "world/combat/flame_projectile.h"
#include "world/particles/held_emitter.h"
#include "world/particles/particle_system.h"

using namespace combat_test;
using HGE::hgeParticleSystem;

namespace {

constexpr const char* kRicochet = "game/data/audio/sounds/bullet_ricochet.wav";
constexpr const char* kBulletHit = "game/data/audio/sounds/bullet_hit.wav";
constexpr const char* kSpawnHit = "game/data/audio/sounds/bullet_ricochet_spawn.wav";

class Shots : public CombatTest {
protected:
    TestCharacter shooter{kTeamPlayer};
    TestGun gun{30, 30};

    Projectile* bolt(const vec3& from = {100, 30, 100}, const vec3& dir = {1, 0, 0}) {
        return launch(&shooter, from, dir, gun);
    }
    static bool pooled(const GameEntity* e) {
        const auto& v = EntityRegistery::pooled(typeid(*e));
        return std::find(v.begin(), v.end(), e) != v.end();
    }
};

} // namespace

TEST(ProjectileYaw, HeadingOfADirection) {
    struct Case {
        vec3 d;
        float previous, yaw;
    } cases[] = {
        {{0, 0, 1}, 5, 90},
        {{1, 0, 0}, 5, 0},
        {{0, 0, -1}, 5, -90},
        {{-1, 0, 0}, 5, 180},
        {{1, 0, 1}, 5, 45},
        {{1, 0, -1}, 5, -45},
        {{-1, 0, -1}, 5, -135},
        // Straight up or no direction at all: no heading, the previous one stays (not NaN).
        {{0, 1, 0}, 33, 33},
        {{0, 0, 0}, -12, -12},
    };
    for (const Case& c : cases) {
        const float yaw = projectileYaw(c.d, c.previous);
        EXPECT_FALSE(std::isnan(yaw));
        EXPECT_NEAR(yaw, c.yaw, 1e-4) << c.d.x << ", " << c.d.y << ", " << c.d.z;
    }
}

TEST(EntryFaceNormal, TheFaceTheLineEntersThrough) {
    GameEntity box(1, nullptr, 300, 0, 100, kMaskWall); // spans 280..320 and 80..120
    struct Case {
        vec3 from, d, normal;
    } cases[] = {
        {{100, 0, 100}, {1, 0, 0}, {-1, 0, 0}}, // far ahead, still the near face
        {{400, 0, 100}, {-1, 0, 0}, {1, 0, 0}}, {{300, 0, 0}, {0, 0, 1}, {0, 0, -1}},
        {{300, 0, 200}, {0, 0, -1}, {0, 0, 1}}, {{250, 0, 60}, {0.7071f, 0, 0.7071f}, {-1, 0, 0}},
        {{300, 0, 100}, {1, 0, 0}, {9, 9, 9}}, // from inside: the query's own normal
        {{100, 0, 300}, {1, 0, 0}, {9, 9, 9}}, // a line that misses
    };
    for (const Case& c : cases) {
        const vec3 n = entryFaceNormal(c.from, c.d, box, {9, 9, 9});
        EXPECT_EQ(n.x, c.normal.x) << c.from.x << ", " << c.from.z;
        EXPECT_EQ(n.z, c.normal.z) << c.from.x << ", " << c.from.z;
    }
}

TEST_F(Shots, StopsAtAWall) {
    GameEntity* w = wall(300, 100);
    Projectile* p = bolt();
    steps(12);
    EXPECT_EQ(p->ticksLeft, -1);
    EXPECT_LT(p->position.x, 280.0f); // stays where it was when it hit
    EXPECT_EQ(w->health, 970.0f);
    steps(1);
    EXPECT_TRUE(pooled(p)); // finished and recycled
    EXPECT_EQ(playsOf(kRicochet), 0);
}

TEST_F(Shots, BouncesOffWallsWithOneRicochet) {
    shooter.modifiers = kModifierBounce;
    wall(300, 100);
    wall(20, 100);
    Projectile* p = bolt();
    steps(6);
    EXPECT_GT(p->ticksLeft, 0);
    EXPECT_FLOAT_EQ(p->direction.x, -1.0f);
    EXPECT_LT(p->position.x, 280.0f);
    // And off the second wall: back and forth between the two.
    int flips = 0;
    for (int i = 0; i < 12; ++i) {
        const float before = p->direction.x;
        steps(1);
        if (p->direction.x != before) ++flips;
        EXPECT_GT(p->position.x, 40.0f);
        EXPECT_LT(p->position.x, 280.0f);
    }
    EXPECT_GE(flips, 2);
    EXPECT_GT(p->ticksLeft, 0);
    EXPECT_EQ(playsOf(kRicochet), 1); // not again while it is still playing
}

TEST_F(Shots, NonFireShotsBounceOffTheGolem) {
    struct Case {
        int element;
        bool bounces;
    } cases[] = {{kElementPlain, true}, {kElementBlast, true}, {kElementIce, true}, {kElementFire, false}};
    for (const Case& c : cases) {
        TestCharacter* golem = body(300, 100 + 200.0f * c.element);
        golem->name = "golem";
        gun.elementFlags = c.element;
        Projectile* p = bolt({100, 30, 100 + 200.0f * c.element});
        steps(12);
        EXPECT_EQ(golem->health, 70.0f) << c.element;
        EXPECT_EQ(p->ticksLeft > 0, c.bounces) << c.element;
        if (c.bounces) {
            EXPECT_FLOAT_EQ(p->direction.x, -1.0f) << c.element;
        }
    }
}

TEST_F(Shots, AcidHurtsAnEnemyOnceAndStopsAtTheWall) {
    shooter.modifiers = kModifierAcid;
    TestCharacter* enemy = body(200, 100);
    wall(400, 100);
    Projectile* p = bolt();
    steps(20);
    EXPECT_EQ(enemy->health, 70.0f); // once, though the shot was inside its box for steps
    EXPECT_EQ(p->ticksLeft, -1);
    EXPECT_GT(p->position.x, 220.0f); // through the enemy, stopped before the wall
    EXPECT_LT(p->position.x, 380.0f);
}

TEST_F(Shots, MultiKillsUnlockOncePlayerShotsOnly) {
    struct Case {
        const char* what;
        int enemyType, count;
        int shooterTeam;
        std::vector<std::string> unlocked;
    } cases[] = {
        {"three zombies", 1, 3, kTeamPlayer, {"Dead Trilogy"}},
        {"two zombies", 1, 2, kTeamPlayer, {}},
        {"six rats", 6, 6, kTeamPlayer, {"Extermination"}},
        {"five rats", 6, 5, kTeamPlayer, {}},
        {"three ghouls", 5, 3, kTeamPlayer, {}},
        {"an enemy shot through three zombies", 1, 3, kTeamEnemy, {}},
    };
    float z = 100;
    for (const Case& c : cases) {
        player.results.clear();
        player.unlocked.clear();
        const bool enemyShot = c.shooterTeam == kTeamEnemy;
        const int team = enemyShot ? kTeamPlayer : kTeamEnemy;
        const int mask = enemyShot ? kMaskPlayerBody : kMaskEnemyBody;
        for (int i = 0; i < c.count; ++i) body(200.0f + 60.0f * i, z, team, 10, mask)->enemyType = c.enemyType;
        TestCharacter owner(c.shooterTeam);
        owner.modifiers = kModifierAcid;
        gun.minDamage = gun.maxDamage = 50;
        for (int shot = 0; shot < 2; ++shot) {
            launch(&owner, {100, 30, z}, {1, 0, 0}, gun);
            steps(40);
        }
        EXPECT_EQ(player.unlocked, c.unlocked) << c.what;
        if (enemyShot) EXPECT_TRUE(player.results.empty()) << c.what;
        else EXPECT_EQ(player.results, std::vector<bool>(2 * c.count, true)) << c.what;
        z += 200;
    }
}

TEST_F(Shots, CreditsTheHitStreak) {
    // A bolt on a target is a hit, on a wall a miss, a flame on a target a miss; a bolt
    // that flies out of range reports nothing.
    body(300, 100);
    wall(300, 300);
    bolt({100, 30, 100});
    steps(15);
    EXPECT_EQ(player.results, std::vector<bool>{true});
    bolt({100, 30, 300});
    steps(15);
    EXPECT_EQ(player.results, (std::vector<bool>{true, false}));
    body(300, 500);
    launch<FlameProjectile>(&shooter, {100, 30, 500}, {1, 0, 0}, gun);
    steps(15);
    EXPECT_EQ(player.results, (std::vector<bool>{true, false, false}));
    gun.range = 5;
    Projectile* expired = bolt({100, 30, 700});
    steps(10);
    EXPECT_TRUE(pooled(expired));
    EXPECT_EQ(player.results.size(), 3u);
    // Without a player nothing is credited and nothing breaks.
    thePlayer = nullptr;
    bolt({100, 30, 100});
    steps(15);
    EXPECT_EQ(player.results.size(), 3u);
}

TEST_F(Shots, HitEffectsOnlyInAGameContext) {
    struct Case {
        const char* what;
        bool game;
        const char* name;
        int mask, element;
        int emitters, bulletHits, spawnHits;
    } cases[] = {
        {"flesh in a level: blood and the hit sound", true, "zombie", kMaskEnemyBody, kElementPlain, 1, 1, 0},
        {"flesh in a menu: nothing", false, "zombie", kMaskEnemyBody, kElementPlain, 0, 0, 0},
        {"flesh under fire: no blood", true, "rat", kMaskEnemyBody, kElementFire, 0, 0, 0},
        {"a prop: the spawn hit", true, "crate", 24, kElementPlain, 1, 0, 1},
        {"a prop in a menu: nothing", false, "crate", 24, kElementPlain, 0, 0, 0},
        {"a wall: nothing", true, "", kMaskWall, kElementPlain, 0, 0, 0},
    };
    float z = 100;
    for (const Case& c : cases) {
        services.pool.clear();
        services.gameContext = c.game;
        TestCharacter* t = body(300, z, kTeamEnemy, 100, c.mask);
        t->name = c.name;
        t->blood = {255, 51, 0};
        gun.elementFlags = c.element;
        const int hitsBefore = playsOf(kBulletHit), spawnBefore = playsOf(kSpawnHit);
        bolt({100, 30, z});
        steps(12);
        EXPECT_EQ(t->health, 70.0f) << c.what;
        EXPECT_EQ(services.pool.count, c.emitters) << c.what;
        EXPECT_EQ(playsOf(kBulletHit) - hitsBefore, c.bulletHits) << c.what;
        EXPECT_EQ(playsOf(kSpawnHit) - spawnBefore, c.spawnHits) << c.what;
        if (c.emitters) {
            hgeParticleSystem* e = services.pool.systems[0];
            EXPECT_TRUE(e->inRegistry) << c.what;
            EXPECT_GT(e->locationX, 150.0f) << c.what; // at the hit point on the shot's way
            EXPECT_LT(e->locationX, 281.0f) << c.what;
            if (std::string(c.name) == "zombie") {
                EXPECT_FLOAT_EQ(e->info.colorStart[0], 1.0f);
                EXPECT_FLOAT_EQ(e->info.colorEnd[1], 0.2f);
                EXPECT_FLOAT_EQ(e->info.colorStart[2], 0.0f);
            }
        }
        z += 200;
    }
}

TEST_F(Shots, FlamesStartNoEmitterOutsideAGameContext) {
    services.gameContext = false;
    FlameProjectile* f = launch<FlameProjectile>(&shooter, {100, 30, 100}, {1, 0, 0}, gun);
    EXPECT_FALSE(f->flameEmitter.holding());
    services.gameContext = true;
    gun.range = 3;
    FlameProjectile* g = launch<FlameProjectile>(&shooter, {100, 30, 300}, {1, 0, 0}, gun);
    hgeParticleSystem* e = g->flameEmitter.get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(services.pool.count, 1);
    steps(2);
    EXPECT_GT(e->locationY, 30.0f); // rises with the flame's age
    steps(3);
    EXPECT_EQ(e->age, hgeParticleSystem::kStopped); // stopped when the flame finished
    EXPECT_FALSE(g->flameEmitter.holding());
}

TEST_F(Shots, ARecycledEmitterIsNotMovedOrStoppedByItsOldHolder) {
    gun.range = 8;
    FlameProjectile* flame = launch<FlameProjectile>(&shooter, {100, 30, 100}, {1, 0, 0}, gun);
    hgeParticleSystem* e = flame->flameEmitter.get();
    ASSERT_NE(e, nullptr);
    // The emitter finishes on its own and the registry recycles it...
    e->age = hgeParticleSystem::kStopped;
    e->particlesAlive = 0;
    services.pool.update(0.01f);
    steps(1);
    ASSERT_TRUE(pooled(e));
    // ...and the next effect gets it.
    hgeParticleSystem* other = spawnEffect({700, 40, 700}, "game/data/particles/other.psi", "x");
    ASSERT_EQ(other, e);
    EXPECT_EQ(flame->flameEmitter.get(), nullptr);
    steps(3);
    EXPECT_EQ(e->locationX, 700.0f);
    EXPECT_EQ(e->locationY, 40.0f);
    steps(10); // the flame finishes
    EXPECT_TRUE(pooled(flame));
    EXPECT_NE(e->age, hgeParticleSystem::kStopped);
}

TEST_F(Shots, HeldEmitterValidity) {
    u32 serial = 0;
    hgeParticleSystem* e = services.pool.spawn(1, 2, 3, "game/data/particles/a.psi", "x", &serial);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(serial, 0u);
    HeldEmitter held;
    held.hold(e, serial);
    EXPECT_EQ(held.get(), nullptr); // not registered yet
    EntityRegistery::registerEntity(e);
    EXPECT_EQ(held.get(), e);
    services.gameContext = false; // no level in front: nothing to touch
    EXPECT_EQ(held.get(), nullptr);
    services.gameContext = true;
    EXPECT_EQ(held.get(), e);
    // The same emitter spawned again (retired and recycled in one pass, so still listed)
    // has a new serial.
    EntityRegistery::unregisterEntity(e);
    EntityRegistery::putInPool(e);
    u32 again = 0;
    EXPECT_EQ(services.pool.spawn(4, 5, 6, "game/data/particles/a.psi", "x", &again), e);
    EXPECT_NE(again, serial);
    EXPECT_EQ(services.pool.count, 1);
    EntityRegistery::registerEntity(e);
    EXPECT_EQ(held.get(), nullptr);
    held.stop();
    EXPECT_NE(e->age, hgeParticleSystem::kStopped);
    HeldEmitter current;
    current.hold(e, again);
    current.stop();
    EXPECT_EQ(e->age, hgeParticleSystem::kStopped);
    // A full pool spawns nothing and gives serial 0.
    for (int i = services.pool.count; i < ParticlePool::kMaxSystems; ++i)
        EntityRegistery::registerEntity(services.pool.spawn(0, 0, 0, "game/data/particles/a.psi", "x"));
    u32 none = 7;
    EXPECT_EQ(services.pool.spawn(0, 0, 0, "game/data/particles/a.psi", "x", &none), nullptr);
    EXPECT_EQ(none, 0u);
}

// A cleared registry pools its recyclable shots and emitters, and emptying the pool deletes
// them: LeakSanitizer finds nothing left over.
TEST_F(Shots, ClearingTheRegistryMidFightLeaksNothing) {
    shooter.modifiers = kModifierBounce;
    wall(300, 100);
    TestCharacter* zombie = body(200, 300);
    zombie->name = "zombie";
    for (int i = 0; i < 5; ++i) bolt({100, 30, 100.0f + 50 * i});
    bolt({100, 30, 300});
    launch<FlameProjectile>(&shooter, {100, 30, 500}, {1, 0, 0}, gun);
    steps(6);
    ASSERT_GT(services.pool.count, 0);
    // The level change: LeakSanitizer reports what it left behind at exit.
    EntityRegistery::ClearRegistry();
    EntityRegistery::clearPool();
    EXPECT_EQ(services.pool.count, 0);
}
