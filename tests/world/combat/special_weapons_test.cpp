/*
 * Drives ring blasts, mind control and lightning step by step against targets placed at known
 * distances in the entity registry. The fixture archives both ring animations before a weapon is
 * constructed, then registers bodies that count their hits. Ring tests set the animation frame and
 * then call update, so the radius at each step is known in advance, while lightning tests simply
 * count updates. The registry and the global thePlayer hold raw pointers to test objects, so an
 * object must be withdrawn from them while it is still alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/anim_file.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/recording_services.h"
#include "tests/world/registry_fixture.h"
#include "tools/formats/anim_writer.h"
#include "world/combat/combat_character_entity.h"
#include "world/combat/explosion_weapon.h"
#include "world/combat/lightning_weapon.h"
#include "world/combat/mind_control_weapon.h"
#include "world/player/player_combat_character_entity.h"

namespace {

// A ring file whose radius layer grows by 10 a frame, from 10 at frame 0 to 100 at frame 9.
std::vector<u8> ringFile(bool withRadiusLayer = true) {
    AnimFile f;
    f.compositions.allocate(1);
    AnimComposition& c = f.compositions[0];
    c.fps = 10;
    c.loop = -1;
    // Layer indices start at zero, so the radius layer exists only with kRingRadiusLayer + 1
    // layers. With a single layer the file can still be read, but the blast radius comes out as 0.
    c.layers.allocate(withRadiusLayer ? kRingRadiusLayer + 1 : 1);
    for (u32 l = 0; l < c.layers.count(); ++l) {
        c.layers[l].source = -1;
        c.layers[l].keys.allocate(10);
        for (u32 k = 0; k < 10; ++k) {
            c.layers[l].keys[k] = AnimKeyframe{};
            c.layers[l].keys[k].frame = static_cast<s16>(k);
            // R = 25 (sx + sy) / 200 = s / 4.
            c.layers[l].keys[k].scaleX = c.layers[l].keys[k].scaleY = 40.0f * float(k + 1);
        }
    }
    return writeAnimFile(f);
}

/// A body that counts what hurts it.
struct Target : GameEntity {
    Target(float x, float z, int mask, int team_ = kTeamEnemy) : GameEntity(100, nullptr, x, 0, z, mask) {
        team = team_;
    }
    // Counts calls rather than lost health, so a second blow shows whatever the base class makes
    // of the amount. lastFlags keeps the flags of the latest call alone.
    void takeDamage(int amount, int flags, bool withEffects) override {
        ++hits;
        lastFlags = flags;
        GameEntity::takeDamage(amount, flags, withEffects);
    }
    int hits = 0;
    int lastFlags = 0;
};

/// An enemy character of a given type.
struct TypedEnemy : CombatCharacterEntity {
    TypedEnemy(int type, float x, float z) : CombatCharacterEntity(nullptr, nullptr, x, 0, z), type(type) {
        team = kTeamEnemy;
    }
    // Answers with the type given at construction, so a test can place two enemies of one type
    // beside a third of another.
    int shotEnemyType() const override { return type; }
    void takeDamage(int amount, int flags, bool withEffects) override {
        ++hits;
        GameEntity::takeDamage(amount, flags, withEffects);
    }
    int type;
    int hits = 0;
};

class SpecialsTest : public RegistryTest {
protected:
    // The files must be in the archive before a test constructs its weapon, because the
    // constructor is what reads the ring.
    void SetUp() override {
        RegistryTest::SetUp();
        archive.add(kExplosionRingPath, ringFile());
        archive.add(kMindControlPath, ringFile());
        archive.write();
    }
    // The registry is torn down while the targets still exist, since it holds raw pointers to
    // them. Clearing the vector first would leave those pointers dangling.
    void TearDown() override {
        RegistryTest::TearDown();
        targets.clear();
    }
    // The fixture keeps ownership, and the returned pointer stays valid as the vector grows
    // because each target has its own allocation.
    Target* target(float x, float z, int mask = kMaskEnemyBody, int team = kTeamEnemy) {
        targets.push_back(std::make_unique<Target>(x, z, mask, team));
        EntityRegistery::registerEntity(targets.back().get());
        return targets.back().get();
    }
    /// Steps the blast with the ring at frame `frame` (the ring's own clock stands still).
    template <class W>
    void stepAt(W& w, int frame) {
        // The frame is set before the update so that this step already works with that frame's
        // radius. Frame 2, for example, gives a radius of 30.
        w.blastRing.ring->setFrame(frame);
        w.update();
    }

    ArchiveFixture archive;
    RecordingServices level;
    std::vector<std::unique_ptr<Target>> targets;
};

// The blast at (1025, 0, 1025) has its origin at (1000, 0, 1000).
const vec3 kBlastAt{1025, 0, 1025};

// The radius is 25 (sx + sy) / 200, so key 2 with both scales at 300 gives 75. Frames outside the
// keys are clamped to the first or last one, and an empty list gives 0. The shake level is 15
// inside the radius and exactly on it, 3 at four times the radius, and still 1 a million units
// away.
TEST(BlastRules, RingRadiusAndShakeLevel) {
    std::vector<AnimKeyframe> keys(3);
    for (int i = 0; i < 3; ++i) keys[i].scaleX = keys[i].scaleY = 100.0f * float(i + 1);
    EXPECT_FLOAT_EQ(ringRadius(keys, 0), 25.0f);
    EXPECT_FLOAT_EQ(ringRadius(keys, 2), 75.0f);
    EXPECT_FLOAT_EQ(ringRadius(keys, 7), 75.0f) << "past the end: the last key";
    EXPECT_FLOAT_EQ(ringRadius(keys, -1), 25.0f);
    EXPECT_FLOAT_EQ(ringRadius({}, 3), 0.0f);
    EXPECT_EQ(blastShakeLevel(20, 30), 15);
    EXPECT_EQ(blastShakeLevel(30, 30), 15);
    EXPECT_EQ(blastShakeLevel(120, 30), 3);
    EXPECT_EQ(blastShakeLevel(1e6f, 30), 1);
}

TEST_F(SpecialsTest, TheRingHurtsWhatItReachesOnceAndSparesWhatItNeverReaches) {
    // This one is 60 from the origin. At frame 5 the radius is exactly 60 and it is still unhurt;
    // at frame 6 the radius is 70 and it is hit.
    Target* near = target(1060, 1000);
    // At a distance of 150 it stays outside even the largest radius, 100.
    Target* far = target(1150, 1000);
    ExplosionWeapon clod(50, 0, 10, 400, 400, 0, 0, 0, 500);
    stepAt(clod, 0);
    EXPECT_EQ(clod.blastRing.blastStep, -1) << "idle before the first blast";
    clod.fire(kBlastAt, {1, 0, 0}, nullptr, kMaskEnemyBody);
    EXPECT_EQ(clod.blastRing.blastOrigin.x, 1000.0f);
    for (int frame = 0; frame < 10; ++frame) {
        stepAt(clod, frame);
        // R = 10 (frame + 1) passes 60 at frame 6.
        EXPECT_EQ(near->hits, frame >= 6 ? 1 : 0) << frame;
    }
    // Holds the ring at its widest for ten more steps: an entity already hurt by this blast must
    // not be hurt again.
    for (int frame = 10; frame < 20; ++frame) stepAt(clod, 9);
    EXPECT_EQ(near->hits, 1);
    EXPECT_EQ(far->hits, 0);
}

TEST_F(SpecialsTest, TheShakeFollowsThePlayersDistanceAtTheSecondStep) {
    struct Case {
        float playerX;
        int n;
    };
    // At frame 2 the radius is 30.
    for (const Case& c : {Case{1020, 15}, Case{1120, 3}}) {
        // The blast origin is at x = 1000, so the two players stand 20 and 120 away. Against a
        // radius of 30 that gives levels 15 and 3, and shake durations of 95 and 59.
        PlayerCombatCharacterEntity player(nullptr, nullptr, c.playerX, 0, 1000);
        thePlayer = &player;
        level.shakes.clear();
        ExplosionWeapon clod(50, 0, 10, 400, 400, 0, 0, 0, 500);
        clod.fire(kBlastAt, {}, &player, kMaskEnemyBody);
        for (int i = 0; i < 4; ++i) stepAt(clod, 2);
        ASSERT_EQ(level.shakes.size(), 3u) << c.playerX;
        for (const RecordingServices::Shake& s : level.shakes) {
            EXPECT_EQ(s.duration, 3 * c.n + 50);
            EXPECT_GE(s.magnitude, 0.0f);
            EXPECT_LT(s.magnitude, float(c.n));
        }
        // The player is local to this loop pass, so the global must let go of it before it is
        // destroyed.
        thePlayer = nullptr;
    }
    // Without a player nobody is shaken.
    level.shakes.clear();
    ExplosionWeapon clod(50, 0, 10, 400, 400, 0, 0, 0, 500);
    clod.fire(kBlastAt, {}, nullptr, kMaskEnemyBody);
    for (int i = 0; i < 4; ++i) stepAt(clod, 2);
    EXPECT_TRUE(level.shakes.empty());
}

TEST_F(SpecialsTest, TheMaskChoosesWhoTheBlastHurts) {
    Target* enemy = target(1010, 1000);
    Target* ally = target(1000, 1010, kMaskPlayerBody, kTeamPlayer);
    ExplosionWeapon zombie(15, -1, -1, 30, 30, 0, 0, 0, 60);
    zombie.detonate(kBlastAt, nullptr, kMaskEnemyBody | kMaskPlayerBody);
    for (int frame = 0; frame < 10; ++frame) stepAt(zombie, frame);
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(ally->hits, 1);

    // Hits add up over both blasts. This one carries the enemy mask alone, so the enemy goes from
    // 1 to 2 while the ally stays at 1.
    ExplosionWeapon clod(50, 0, 10, 400, 400, 0, 0, 0, 500);
    clod.detonate(kBlastAt, nullptr, kMaskEnemyBody);
    for (int frame = 0; frame < 10; ++frame) stepAt(clod, frame);
    EXPECT_EQ(enemy->hits, 2);
    EXPECT_EQ(ally->hits, 1);
}

TEST_F(SpecialsTest, ANewBlastForgetsTheEntitiesOfTheLastOne) {
    target(1150, 1000); // caught, never reached
    ExplosionWeapon clod(50, 0, 10, 400, 400, 0, 0, 0, 500);
    clod.detonate(kBlastAt, nullptr, kMaskEnemyBody);
    for (int frame = 0; frame < 10; ++frame) stepAt(clod, frame);
    // Its level goes, and the entity with it (ASan would see the ring touch it).
    EntityRegistery::unregisterEntity(targets.back().get());
    targets.pop_back();
    // The new origin is (5000, 0, 5000), far from everything, so this blast collects nobody. A
    // slot that is not null here would be a pointer left from the first blast, aimed at the target
    // just freed.
    clod.detonate({5025, 0, 5025}, nullptr, kMaskEnemyBody);
    for (GameEntity* e : clod.blastRing.collected) EXPECT_EQ(e, nullptr);
    for (int frame = 0; frame < 10; ++frame) stepAt(clod, frame);
}

TEST_F(SpecialsTest, ARingFileWithoutTheRadiusLayerReachesNothing) {
    // Puts a one-layer ring under the path that SetUp used and writes the archive again, before
    // the weapon below reads it.
    archive.add(kExplosionRingPath, ringFile(false));
    archive.write();
    Target* a = target(1010, 1000);
    // The capture surrounds only the constructor, which is where the complaint about the layer is
    // printed.
    testing::internal::CaptureStdout();
    ExplosionWeapon clod(50, 0, 10, 400, 400, 0, 0, 0, 500);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("radius layer"), std::string::npos);
    clod.detonate(kBlastAt, nullptr, kMaskEnemyBody);
    for (int frame = 0; frame < 10; ++frame) stepAt(clod, frame);
    EXPECT_EQ(a->hits, 0);
    EXPECT_FLOAT_EQ(clod.blastRing.radius(), 0.0f);
}

TEST_F(SpecialsTest, MindControlCharmsWithoutShaking) {
    // The player stands exactly at the blast origin, where a shaking blast would be felt most, so
    // an empty shake list means something.
    PlayerCombatCharacterEntity player(nullptr, nullptr, 1000, 0, 1000);
    thePlayer = &player;
    Target* a = target(1010, 1000);
    Target* ally = target(1000, 1010, kMaskPlayerBody, kTeamPlayer);
    MindControlWeapon skull(0, 0, 0, 500);
    skull.fire(kBlastAt, {}, &player, kMaskEnemyBody | kMaskPlayerBody);
    for (int frame = 0; frame < 10; ++frame) stepAt(skull, frame);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(a->lastFlags, kElementCharm);
    EXPECT_EQ(ally->hits, 0) << "always enemy bodies";
    EXPECT_TRUE(level.shakes.empty());
    thePlayer = nullptr;
}

TEST_F(SpecialsTest, LightningStrikesTheFiveNearestAndPassesOnOnceEach) {
    // Registered far ones first: the chain goes by distance, not by list order.
    Target* f = target(1200, 1000);
    Target* g = target(1290, 1000);
    std::vector<Target*> first;
    for (float x : {1090.f, 1050.f, 1080.f, 1060.f, 1070.f}) first.push_back(target(x, 1000));
    // All five near targets are 50 to 90 from the strike and fill the first level. The other two,
    // at 200 and 290, can only be reached by passing on.
    LightningWeapon glove(0, 10, 500, 500, 0, 0, 0, 500);
    glove.fire({1000, 50, 1000}, {}, nullptr, kMaskEnemyBody);
    EXPECT_EQ(glove.chainCount[0], 5);
    EXPECT_LE(glove.chainCount[1], 5);
    EXPECT_GE(glove.chainCount[1], 1);
    for (Target* t : first) EXPECT_EQ(t->modifiers & kModifierLightningStruck, 0);

    glove.update();
    for (Target* t : first) EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(f->hits + g->hits, 0);
    // With the update above this makes 15 steps. The second level strikes on the 16th, the single
    // update that follows the check.
    for (int i = 1; i < 15; ++i) glove.update();
    EXPECT_EQ(f->hits + g->hits, 0) << "the second level waits 15 steps";
    glove.update();
    EXPECT_EQ(f->hits, glove.chainCount[1]) << "each level-0 target passes on to its nearest";
    EXPECT_EQ(g->hits, 0);
    for (Target* t : first) EXPECT_EQ(t->hits, 1);
    for (int i = 0; i < 40; ++i) glove.update();
    EXPECT_EQ(f->hits, glove.chainCount[1]);
}

TEST_F(SpecialsTest, ElectroZombiesSpareEachOther) {
    TypedEnemy owner(kElectroZombieType, 1000, 1000);
    TypedEnemy other(kElectroZombieType, 1030, 1000);
    TypedEnemy zombie(1, 1040, 1000);
    Target* player = target(1020, 1000, kMaskPlayerBody, kTeamPlayer);
    for (GameEntity* e : std::initializer_list<GameEntity*>{&other, &zombie}) {
        // The constructor takes no mask, so the body bit is set by hand before registration; the
        // weapon picks its targets by it.
        e->collisionMask = kMaskEnemyBody;
        EntityRegistery::registerEntity(e);
    }
    LightningWeapon weapon(-1, -1, 10, 10, 0, 0, 0, 60);
    weapon.fire(owner.position, {}, &owner, kMaskEnemyBody | kMaskPlayerBody);
    weapon.update();
    EXPECT_EQ(player->hits, 1);
    EXPECT_EQ(zombie.hits, 1);
    EXPECT_EQ(other.hits, 0);
    // Both enemies live on the stack and die before the fixture's TearDown, so they must leave the
    // registry here.
    EntityRegistery::unregisterEntity(&other);
    EntityRegistery::unregisterEntity(&zombie);
}

TEST_F(SpecialsTest, ForgottenTargetsAreNotHurtLater) {
    Target* a = target(1050, 1000);
    LightningWeapon glove(0, 10, 500, 500, 0, 0, 0, 500);
    glove.fire({1000, 50, 1000}, {}, nullptr, kMaskEnemyBody);
    // The targets are dropped after the chain is built but before its first strike. Twenty updates
    // then cover both strike times, steps 1 and 16, without a hit.
    glove.forgetTargets();
    for (int i = 0; i < 20; ++i) glove.update();
    EXPECT_EQ(a->hits, 0);
    LightningWeapon fresh(0, 10, 500, 500, 0, 0, 0, 500);
    EXPECT_EQ(fresh.chainCount[0] + fresh.chainCount[1] + fresh.strikeTicks, 0);
}

} // namespace
