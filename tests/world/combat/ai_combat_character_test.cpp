// The enemy character: its attack cycle against the player, damage on a frozen enemy, the
// special deaths and the fast zombie's explosion, the bosses of the plain class, charm, the
// step along and across the reference axis, set-ups of the same type and of pooled enemies,
// the leash, the blood decal, and the kill's rewards.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "tests/world/combat/enemy_fixture.h"
#include "tools/formats/wav_writer.h"
#include "world/combat/explosion_weapon.h"
#include "world/combat/lightning_weapon.h"
#include "world/combat/trace_weapon_entity.h"
#include "world/combat/weapon_entity.h"
#include "world/particles/particle_system.h"

using namespace enemy_test;

namespace {

constexpr const char* kZombieAttackSound = "game/data/audio/sounds/zombie_attack.wav";

// The enemy fixture with the zombie's attack sound packed, so its plays can be told apart.
class EnemyAttackTest : public EnemyTest {
protected:
    void prepareArchive(ArchiveFixture& a) override {
        EnemyTest::prepareArchive(a);
        a.add(kZombieAttackSound, encodeWav(std::vector<s16>(64, 1000), 22050, 1));
    }
};

// Registers the fixture's player for a test and takes it out again whatever happens.
struct RegisteredHero {
    explicit RegisteredHero(GameEntity& h) : hero(h) {
        hero.collisionMask = kMaskPlayerBody;
        EntityRegistery::setEntityBox(&hero, 20, 60);
        EntityRegistery::registerEntity(&hero);
    }
    ~RegisteredHero() {
        if (hero.inRegistry) EntityRegistery::unregisterEntity(&hero);
    }
    GameEntity& hero;
};

} // namespace

TEST_F(EnemyAttackTest, AZombieComesNearAttacksHitsAtItsAttackFrameAndRearms) {
    // The player stands beyond the zombie's reach (attack range 60, scattered by at most a
    // tenth): the zombie walks up, and attacks only once the player is within its range.
    hero.placeAt({1150, 30, 1000});
    RegisteredHero registered(hero);
    AICombatCharacterEntity* z = enemy("zombie", 1000, 1000);
    ASSERT_EQ(z->attackFrame, 4);
    ASSERT_EQ(z->currentWeapon->interval, 15.0f);

    struct Hit {
        int step;
        int frame;
        float damage;
    };
    std::vector<int> starts;
    std::vector<float> startDistances;
    std::vector<Hit> hits;
    std::vector<int> soundPlays;
    for (int step = 0; step < 200 && hits.size() < 3; ++step) {
        const float before = hero.health;
        const int playsBefore = playsOf(kZombieAttackSound);
        // The shot is decided on the frame the attack animation shows when the step begins.
        const int frame = static_cast<int>(z->attackAnim->frame_);
        run(1);
        if (z->isFiring) {
            starts.push_back(step);
            startDistances.push_back(std::sqrt(vec3LengthSq(vec3Sub(hero.position, z->position))));
        }
        if (hero.health < before) hits.push_back({step, frame, before - hero.health});
        if (playsOf(kZombieAttackSound) > playsBefore) soundPlays.push_back(step);
    }
    ASSERT_EQ(hits.size(), 3u);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_GT(starts[0], 0); // it had to walk up first
    for (float d : startDistances) EXPECT_LT(d, z->attackRange);
    // Each attack hits once, at the attack frame, for the script's damage, with the attack
    // sound; the next one starts in the step the weapon's cooldown has run out again.
    std::vector<int> hitSteps;
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].frame, z->attackFrame) << "hit " << i;
        EXPECT_EQ(hits[i].damage, 8.0f) << "hit " << i;
        EXPECT_GT(hits[i].step, starts[i]) << "hit " << i;
        if (i + 1 < starts.size()) {
            EXPECT_EQ(starts[i + 1] - hits[i].step, 15) << "hit " << i;
        }
        hitSteps.push_back(hits[i].step);
    }
    EXPECT_EQ(soundPlays, hitSteps);
    EXPECT_EQ(hero.health, 100.0f - 3 * 8.0f);
}

TEST_F(EnemyTest, FrozenEnemiesTakeIceDamageOnePlusOneOverTheFactorTimes) {
    const struct {
        bool frozen;
        float factor;
        int flags;
        float lost;
    } cases[] = {{true, 0.5f, kElementIce, 30},
                 {true, 0.5f, kElementPlain, 10},
                 {false, 1.0f, kElementIce, 10},
                 {true, 0.25f, kElementIce | kElementPlain, 50}};
    AICombatCharacterEntity* e = enemy("zombie", 1000, 1000);
    for (const auto& c : cases) {
        e->health = 100;
        e->frozen = c.frozen;
        e->iceFactor = c.factor;
        e->takeDamage(10, c.flags, true);
        EXPECT_FLOAT_EQ(100 - e->health, c.lost) << c.factor << " flags " << c.flags;
    }
    e->frozen = false;
    e->iceFactor = 1.0f;
}

TEST_F(EnemyTest, SpecialDeathsAndTheFastZombiesExplosion) {
    const struct {
        const char* what;
        bool frozen;
        int flags;
        const char* deathPath;
        bool explodes;
    } cases[] = {
        {"frozen: the shatter, no explosion", true, kElementIce, "game/data/compress/xml_bin/freezeshatter.bin", false},
        {"a blast: blown apart, no second explosion", false, kElementBlast,
         "game/data/compress/xml_bin/fastzombiedeath.bin", false},
        {"a plain kill explodes", false, kElementPlain, "game/data/compress/xml_bin/fastzombiedeath.bin", true},
    };
    for (const auto& c : cases) {
        AICombatCharacterEntity* e = enemy("fastzombie", 1000, 1000);
        ASSERT_EQ(e->specialDeaths, 1);
        e->health = 5;
        e->frozen = c.frozen;
        e->iceFactor = c.frozen ? 0.5f : 1.0f;
        e->takeDamage(10, c.flags, true);
        EXPECT_EQ(e->deathAnim->path_, c.deathPath) << c.what;
        EXPECT_EQ(e->dying, 1) << c.what;
        // The explosion is one more trigger of its weapon, which restarts the cooldown.
        EXPECT_EQ(e->currentWeapon->cooldownCounter == 0, c.explodes) << c.what;
        EntityRegistery::unregisterEntity(e);
        delete e;
    }

    // A zombie's shatter is undone once the death is over, ready for its next set-up.
    AICombatCharacterEntity* z = enemy("zombie", 1000, 1000);
    z->health = 5;
    z->frozen = true;
    z->iceFactor = 0.5f;
    z->takeDamage(10, kElementIce, true);
    EXPECT_EQ(z->deathAnim->path_, "game/data/compress/xml_bin/freezeshatter.bin");
    run(10);
    EXPECT_FALSE(z->inRegistry);
    EXPECT_TRUE(z->inPool);
    EXPECT_EQ(z->deathAnim->path_, "game/data/compress/xml_bin/zombiedeath.bin");
    EXPECT_FALSE(z->frozen);
    EXPECT_EQ(z->iceFactor, 1.0f);
}

TEST_F(EnemyTest, BossesOfThePlainClassOnlyCallTheBossHandler) {
    const struct {
        const char* type;
        int bosses, kills, drops;
    } cases[] = {{"shadowlucas", 1, 0, 0}, {"golem", 1, 0, 0}, {"zombie", 0, 1, 1}};
    for (const auto& c : cases) {
        enemyServices.bossDefeats = 0;
        enemyServices.drops.clear();
        enemyServices.pulses.clear();
        hero.kills.clear();
        AICombatCharacterEntity* e = enemy(c.type, 1000, 1000);
        e->health = 10;
        e->takeDamage(20, kElementFire, true);
        EXPECT_EQ(enemyServices.bossDefeats, c.bosses) << c.type;
        EXPECT_EQ(static_cast<int>(hero.kills.size()), c.kills) << c.type;
        EXPECT_EQ(static_cast<int>(enemyServices.drops.size()), c.drops) << c.type;
        EXPECT_EQ(static_cast<int>(enemyServices.pulses.size()), c.drops) << c.type;
        if (c.kills) {
            EXPECT_EQ(hero.kills[0], std::make_pair(1, int(kElementFire)));
            EXPECT_EQ(enemyServices.pulses[0], 20);
            EXPECT_EQ(e->boxWidth, 0.0f);
        } else {
            // The death starts at the boss's next step, when its facing sees no health.
            EXPECT_EQ(e->dying, 0) << c.type;
            run(1);
            EXPECT_EQ(e->dying, 1) << c.type;
        }
    }
    // Without a player a kill still drops, and credits nobody.
    thePlayer = nullptr;
    AICombatCharacterEntity* e = enemy("zombie", 1000, 1000);
    e->health = 1;
    enemyServices.drops.clear();
    e->takeDamage(5, kElementPlain, true);
    EXPECT_EQ(enemyServices.drops.size(), 1u);
}

TEST_F(EnemyTest, CharmAlliesWithoutDamageUnlessImmune) {
    AICombatCharacterEntity* rat = enemy("rat", 1000, 1000);
    ASSERT_EQ(rat->immunity & kElementCharm, kElementCharm);
    const float ratHealth = rat->health;
    rat->takeDamage(50, kElementCharm, true);
    EXPECT_EQ(rat->team, kTeamEnemy);
    EXPECT_EQ(rat->health, ratHealth);

    AICombatCharacterEntity* zombie = enemy("zombie", 1200, 1000);
    zombie->takeDamage(50, kElementCharm, true);
    EXPECT_EQ(zombie->team, kTeamPlayer);
    EXPECT_EQ(zombie->collisionMask, kMaskPlayerBody);
    EXPECT_EQ(zombie->ai()->charmed, 1);
    EXPECT_EQ(zombie->health, 60.0f);
    EXPECT_NE(zombie->effectEmitter.get(), nullptr);
}

TEST_F(EnemyTest, StepAlongTheReferenceAxisIsTwiceTheStepAcrossIt) {
    const struct {
        vec3 toTarget;
        float step;
    } cases[] = {{{-40, 0, -40}, 2.0f}, {{40, 0, -40}, 1.0f}};
    for (const auto& c : cases) {
        AICombatCharacterEntity* e = enemy(" ", 1000, 1000);
        e->health = 10;
        e->baseSpeed = 20;
        hero.placeAt(vec3Add(e->position, c.toTarget));
        run(1); // the first step sets the directional speed for the next
        const vec3 before = e->position;
        run(1);
        const float moved = std::sqrt(vec3LengthSq(vec3Sub(e->position, before)));
        EXPECT_NEAR(moved, c.step, 1e-4) << c.toTarget.x;
        EntityRegistery::unregisterEntity(e);
        delete e;
    }
    // A facing that is not a number leaves a finite speed.
    AICombatCharacterEntity* e = enemy(" ", 1000, 1000);
    e->health = 10;
    e->faceDirection({std::nanf(""), 0, std::nanf("")});
    EXPECT_TRUE(std::isfinite(e->directionalSpeed));
}

TEST_F(EnemyTest, SetUpsOfTheSameTypeKeepWeaponAndAnimations) {
    AICombatCharacterEntity* e = enemy("zombie", 1000, 1000);
    WeaponEntity* weapon = e->currentWeapon;
    Drawable* walk = e->sprite;
    AESprite* death = e->deathAnim;
    e->setupType("zombie");
    e->setupType("nosuchtype");
    EXPECT_EQ(e->currentWeapon, weapon);
    EXPECT_EQ(e->sprite, walk);
    EXPECT_EQ(e->deathAnim, death);
    EXPECT_EQ(e->enemyType, kEnemyZombie);
    e->setupType("rat");
    EXPECT_NE(e->currentWeapon, weapon);
    EXPECT_EQ(e->enemyType, kEnemyRat);

    // Without the script's numbers every set-up starts from the defaults: a pooled enemy set
    // up again does not multiply its sight and speed once more.
    enemyServices.script = nullptr;
    for (int i = 0; i < 3; ++i) {
        e->setupType("rat");
        EXPECT_EQ(e->sightRadius, 2500.0f);
        EXPECT_GE(e->baseSpeed, 24.0f * 0.85f - 1e-3f);
        EXPECT_LE(e->baseSpeed, 24.0f * 1.15f + 1e-3f);
    }
}

TEST_F(EnemyTest, MeleeWeaponsByType) {
    // The fast zombie blows up, the electro zombie strikes with lightning, the rest hit plainly.
    struct Case {
        const char* type;
        const std::type_info& weapon;
    };
    const Case cases[] = {{"fastzombie", typeid(ExplosionWeapon)},
                          {"electrozombie", typeid(LightningWeapon)},
                          {"zombie", typeid(Pistol)}};
    for (const Case& c : cases) {
        AICombatCharacterEntity* e = enemy(c.type, 1000, 1000);
        ASSERT_NE(e->currentWeapon, nullptr) << c.type;
        EXPECT_EQ(typeid(*e->currentWeapon), c.weapon) << c.type;
        EXPECT_EQ(e->ranged, 0) << c.type;
    }
}

TEST_F(EnemyTest, AFarTargetRemovesTheEnemyAtOnceAndReleasesItsCharm) {
    AICombatCharacterEntity* e = enemy("zombie", 1000, 1000);
    ASSERT_EQ(e->sightRadius, 500.0f);
    e->takeDamage(0, kElementCharm, true);
    HGE::hgeParticleSystem* charm = e->effectEmitter.get();
    ASSERT_NE(charm, nullptr);
    hero.placeAt({2000, 30, 1000}); // twice the sight
    run(1);
    EXPECT_EQ(e->ai()->targetFar, 1);
    run(1);
    EXPECT_EQ(e->active, 0);
    EXPECT_EQ(e->dying, 1);
    EXPECT_EQ(e->health, 0.0f);
    EXPECT_EQ(e->boxWidth, 0.0f);
    EXPECT_EQ(charm->age, HGE::hgeParticleSystem::kStopped);
    EXPECT_FALSE(e->effectEmitter.holding());
    run(1);
    EXPECT_TRUE(e->inPool);
    EXPECT_TRUE(hero.kills.empty());
    EXPECT_TRUE(enemyServices.drops.empty());
}

TEST_F(EnemyTest, TheBloodDecalFollowsTheDeathFrames) {
    AICombatCharacterEntity* e = enemy("zombie", 1000, 1000);
    ASSERT_EQ(e->deathAnim->frameCount_, 6);
    e->deathAnim->playing_ = 1;
    for (int f = 0; f < 6; ++f) {
        e->deathAnim->setFrame(f);
        e->bloodDecalStep();
    }
    // Half is 3: the slot at frame 1, fades out at 0 and 2, laid at 3, faded in at 4 and 5.
    EXPECT_EQ(enemyServices.decalsTaken, 1);
    EXPECT_EQ(enemyServices.placed, std::vector<int>{0});
    ASSERT_EQ(enemyServices.fades.size(), 4u);
    EXPECT_EQ(enemyServices.fades[0], -85);
    EXPECT_EQ(enemyServices.fades[1], -85);
    EXPECT_EQ(enemyServices.fades[2], e->decalFadeStep);
    EXPECT_GE(e->decalFadeStep, 55 / 3);

    // A death of one frame has no half-way point: no decal, and no division by zero.
    delete e->deathAnim;
    e->deathAnim = new AESprite("anim/oneframe.bin", true, true);
    e->deathAnim->playing_ = 1;
    enemyServices.fades.clear();
    e->bloodDecalStep();
    e->deathAnim->setFrame(1);
    e->bloodDecalStep();
    EXPECT_TRUE(enemyServices.fades.empty());
    EXPECT_EQ(enemyServices.placed.size(), 1u);
}
