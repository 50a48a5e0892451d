// The ice golem and its pile: fire alone hurts it, the splits at two and one third of its
// health, the pile that wakes it 501 pile steps later where the pile stands, the doubled
// damage, the summons at the attack's minion frame, and a death that takes the spawn points
// and plain enemies with it and shakes the screen at its fortieth step.
#include <gtest/gtest.h>

#include <climits>
#include <typeinfo>

#include "engine/core/random.h"
#include "tests/world/combat/enemy_fixture.h"
#include "tools/formats/wav_writer.h"
#include "world/combat/golem_pile_combat_character_entity.h"
#include "world/combat/ice_golem_combat_character_entity.h"
#include "world/combat/weapon_entity.h"
#include "world/level/entity_factory.h"
#include "world/objects/spawn_point.h"

using namespace enemy_test;

namespace {

class GolemTest : public EnemyTest {
protected:
    IceGolemCombatCharacterEntity* golem(float x = 1000, float z = 1000) {
        auto* g = dynamic_cast<IceGolemCombatCharacterEntity*>(
            EntityRegistery::createEntity(kEntityIceGolem, "golem", {x, 0, z}, 0));
        EXPECT_NE(g, nullptr);
        return g;
    }
    GolemPileCombatCharacterEntity* registeredPile() {
        for (GameEntity* e : EntityRegistery::entities())
            if (auto* p = dynamic_cast<GolemPileCombatCharacterEntity*>(e)) return p;
        return nullptr;
    }
    // Steps until the split animation has played out and the golem has split (or re-formed).
    void untilSplitEnds(IceGolemCombatCharacterEntity* g) {
        for (int i = 0; i < 40 && g->splitState != 0; ++i) run(1);
        ASSERT_EQ(g->splitState, 0);
    }
};

constexpr const char* kSummonSound = "game/data/audio/sounds/SW_clod.wav";

// The golem fight with the summon sound packed and a death long enough to reach its shake.
class GolemFightTest : public GolemTest {
protected:
    void prepareArchive(ArchiveFixture& a) override {
        GolemTest::prepareArchive(a);
        a.add(kSummonSound, encodeWav(std::vector<s16>(64, 1000), 22050, 1));
        a.add("game/data/compress/xml_bin/golemdeath.bin", enemyAnimation(60, true));
    }
};

} // namespace

TEST_F(GolemTest, OnlyFireHurtsAndSplitsComeAtTwoAndOneThird) {
    IceGolemCombatCharacterEntity* g = golem();
    ASSERT_EQ(g->maxHealth, 300.0f);
    const struct {
        const char* what;
        float health;
        int splitState, splitCount, amount, flags;
        float after;
        int stateAfter;
    } cases[] = {
        {"fire 210 -> 190 sets 200 and splits", 210, 0, 0, 20, kElementFire, 200, 1},
        {"fire 230 -> 210: above the threshold", 230, 0, 0, 20, kElementFire, 210, 0},
        {"the second split: 110 -> 90 sets 100", 110, 0, 1, 20, kElementFire, 100, 1},
        {"after two splits fire only lowers", 50, 0, 2, 20, kElementFire, 30, 0},
        {"ice does nothing", 210, 0, 0, 20, kElementIce, 210, 0},
        {"plain does nothing", 210, 0, 0, 20, kElementPlain, 210, 0},
        {"blast does nothing", 210, 0, 0, 20, kElementBlast, 210, 0},
        {"charm does nothing", 210, 0, 0, 20, kElementCharm, 210, 0},
        {"fire while splitting does nothing", 150, 1, 0, 20, kElementFire, 150, 1},
        {"fire while re-forming does nothing", 150, -1, 0, 20, kElementFire, 150, -1},
    };
    for (const auto& c : cases) {
        g->health = c.health;
        g->splitState = c.splitState;
        g->splitCount = c.splitCount;
        if (g->splitAnim) g->splitAnim->playing_ = 0;
        g->takeDamage(c.amount, c.flags, true);
        EXPECT_EQ(g->health, c.after) << c.what;
        EXPECT_EQ(g->splitState, c.stateAfter) << c.what;
    }
    EXPECT_EQ(enemyServices.bossDefeats, 0);
    // At 0 it dies, rewarding the kill through its own class.
    g->splitState = 0;
    g->splitCount = 2;
    g->health = 10;
    g->takeDamage(20, kElementFire, true);
    EXPECT_EQ(enemyServices.bossDefeats, 1);
    EXPECT_EQ(hero.kills.size(), 1u);
    EXPECT_EQ(enemyServices.drops.size(), 1u);
}

TEST_F(GolemTest, APileWakesTheGolemWhereItStands501PileStepsLater) {
    thePlayer = nullptr; // nothing to chase: the golem stands
    enemyServices.spawnForReal = true;
    IceGolemCombatCharacterEntity* g = golem();
    ASSERT_EQ(EntityRegistery::pooled(typeid(GolemPileCombatCharacterEntity)).size(), 1u);
    const int baseDamage = g->currentWeapon->maxDamage;
    g->takeDamage(110, kElementFire, true); // 300 -> 190: the first split
    ASSERT_EQ(g->splitState, 1);
    untilSplitEnds(g);

    EXPECT_EQ(g->active, 0);
    EXPECT_EQ(g->collisionMask, 0);
    EXPECT_EQ(g->splitCount, 1);
    EXPECT_EQ(g->currentWeapon->maxDamage, 2 * baseDamage);
    EXPECT_EQ(enemyServices.spawned, (std::vector<std::string>{"icerat", "icerat"}));
    GolemPileCombatCharacterEntity* pile = registeredPile();
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->linkedGolem, g);
    EXPECT_TRUE(EntityRegistery::pooled(typeid(GolemPileCombatCharacterEntity)).empty());
    // The pile was taken from the pool; moved elsewhere, the golem re-forms there.
    EntityRegistery::moveEntity(pile, {1400, 30, 1200});
    pile->takeDamage(1000, kElementFire, true);
    EXPECT_GT(pile->health, 0.0f);

    int steps = 0;
    while (pileTimer > 0 && steps < 600) {
        run(1);
        ++steps;
    }
    EXPECT_EQ(g->active, 0);
    run(1);
    EXPECT_EQ(pileTimer, -1);
    EXPECT_EQ(g->active, 1);
    EXPECT_EQ(g->position.x, 1400.0f);
    EXPECT_EQ(g->position.z, 1200.0f);
    // Filed under its new cells: a shot there finds it.
    SegmentQueryResult hit;
    GameEntity* touched[kTouchedCount] = {};
    EntityRegistery::segmentQuery({1300, 30, 1200}, {1500, 30, 1200}, &hit, touched, nullptr, kMaskEnemyBody, false);
    EXPECT_EQ(hit.hits[0], g);

    // The second split doubles the damage again: four times the script's.
    untilSplitEnds(g);
    g->takeDamage(100, kElementFire, true); // 200 -> 100 is not below 100
    g->takeDamage(20, kElementFire, true);  // 100 -> 80: the second split
    ASSERT_EQ(g->splitState, 1);
    untilSplitEnds(g);
    EXPECT_EQ(g->splitCount, 2);
    EXPECT_EQ(g->currentWeapon->minDamage, 4 * baseDamage);
    EXPECT_EQ(g->currentWeapon->maxDamage, 4 * baseDamage);
}

TEST_F(GolemTest, ASplitDoublesAScriptsHugeDamageOnlyToTheIntRange) {
    thePlayer = nullptr;
    IceGolemCombatCharacterEntity* g = golem();
    g->currentWeapon->minDamage = INT_MAX / 2 + 1;
    g->currentWeapon->maxDamage = INT_MAX;
    g->takeDamage(110, kElementFire, true);
    untilSplitEnds(g);
    EXPECT_EQ(g->currentWeapon->minDamage, INT_MAX);
    EXPECT_EQ(g->currentWeapon->maxDamage, INT_MAX);
}

TEST_F(GolemTest, APileFarFromTheHeroStaysAndStillWakesItsGolem) {
    IceGolemCombatCharacterEntity* g = golem();
    g->takeDamage(110, kElementFire, true);
    untilSplitEnds(g);
    GolemPileCombatCharacterEntity* pile = registeredPile();
    ASSERT_NE(pile, nullptr);
    // The hero beyond twice the pile's sight: the leash would take any plain enemy away.
    const float far = 2.0f * pile->sightRadius + 10.0f;
    EntityRegistery::moveEntity(&hero, {pile->position.x + far, 30, pile->position.z});
    for (int steps = 0; pileTimer > 0 && steps < 600; ++steps) run(1);
    EXPECT_EQ(pileTimer, 0);
    EXPECT_EQ(pile->active, 1) << "the leash left the pile alone";
    run(1);
    EXPECT_EQ(g->active, 1) << "the golem re-formed";
}

TEST_F(GolemTest, ASummonMakesOneToThreeRats) {
    IceGolemCombatCharacterEntity* g = golem();
    int most = 0, least = 99;
    for (u32 seed = 1; seed <= 200; ++seed) {
        seedRandomFloat(seed * 7919u);
        enemyServices.spawned.clear();
        g->summonRats();
        const int n = static_cast<int>(enemyServices.spawned.size());
        most = std::max(most, n);
        least = std::min(least, n);
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(least, 1);
}

TEST_F(GolemTest, ItsDeathKillsSpawnPointsAndPlainEnemiesNotPiles) {
    IceGolemCombatCharacterEntity* g = golem();
    SpawnPoint spawner;
    spawner.health = spawner.maxHealth = 50;
    spawner.placeAt({400, 0, 400});
    EntityRegistery::registerEntity(&spawner);
    AICombatCharacterEntity* zombie = enemy("zombie", 600, 600);
    auto* pile = static_cast<GolemPileCombatCharacterEntity*>(
        EntityRegistery::createEntity(kEntityGolemPile, "snowtrail", {800, 0, 800}, 0));
    EntityRegistery::registerEntity(pile);
    const float pileHealth = pile->health;

    g->splitCount = 2;
    g->health = 10;
    g->takeDamage(20, kElementFire, true);
    EXPECT_EQ(g->dying, 1);
    EXPECT_EQ(spawner.health, 0.0f);
    EXPECT_LE(zombie->health, 0.0f);
    EXPECT_EQ(zombie->dying, 1);
    EXPECT_EQ(pile->health, pileHealth);
    EXPECT_EQ(pile->dying, 0);
    EntityRegistery::unregisterEntity(&spawner);
}

TEST_F(GolemFightTest, ItSummonsAtTheMinionFrameOfItsAttackAndShakesTheScreenAtDeathStep40) {
    // The player within the golem's reach: it attacks, and its attack animation (24 frames,
    // one a step) passes the spike frame 4 and the minion frame 20.
    hero.placeAt({1200, 30, 1000});
    IceGolemCombatCharacterEntity* g = golem();
    ASSERT_EQ(g->minionFrame, 20);
    ASSERT_EQ(g->attackFrame, 4);
    ASSERT_EQ(g->radarKind, 2);
    seedRandomFloat(1);

    std::vector<int> frames; // the attack frame each step began on
    int summonStep = -1, radarStep = -1;
    for (int step = 0; step < 60 && summonStep < 0; ++step) {
        frames.push_back(g->attackAnim->playing_ ? static_cast<int>(g->attackAnim->frame_) : -1);
        const size_t before = enemyServices.spawned.size();
        run(1);
        if (enemyServices.spawned.size() > before) summonStep = step;
        if (radarStep < 0 && g->radarKind == 1) radarStep = step;
    }
    ASSERT_GE(summonStep, 0) << "no summon within 60 steps";
    EXPECT_EQ(frames[static_cast<size_t>(summonStep)], g->minionFrame);
    EXPECT_EQ(radarStep, summonStep); // on the radar from its first summon
    EXPECT_EQ(playsOf(kSummonSound), 1);
    const size_t rats = enemyServices.spawned.size();
    EXPECT_GE(rats, 1u);
    EXPECT_LE(rats, 3u);
    for (const std::string& type : enemyServices.spawned) EXPECT_EQ(type, "icerat");
    // While the summon sound plays, the minion frame of the next attack summons nothing.
    const size_t summoned = enemyServices.spawned.size();
    run(30);
    EXPECT_EQ(enemyServices.spawned.size(), summoned);

    // The death: three shakes of 40 to 69 for 100 frames, at its fortieth step and no other.
    // The spikes still rising shake the screen too: they leave first.
    retireRecyclables();
    enemyServices.shakes = 0;
    enemyServices.shakeSizes.clear();
    g->splitCount = 2;
    g->health = 10;
    g->takeDamage(20, kElementFire, true);
    ASSERT_TRUE(g->deathAnim->playing_);
    run(39);
    EXPECT_EQ(enemyServices.shakes, 0);
    run(1);
    ASSERT_EQ(enemyServices.shakeSizes.size(), 3u);
    for (const auto& [magnitude, duration] : enemyServices.shakeSizes) {
        EXPECT_GE(magnitude, 40.0f);
        EXPECT_LT(magnitude, 70.0f);
        EXPECT_EQ(duration, 100);
    }
    run(15);
    EXPECT_EQ(enemyServices.shakes, 3);
}
