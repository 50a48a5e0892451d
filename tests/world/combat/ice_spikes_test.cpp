// The ice spike weapon and its volleys: a spike every 16 steps, the risen line hurting at
// every step, the hit mask of the owner's side, one volley per 150 steps from a golem, and a
// third volley made when two are in play, pooled once it ends.
#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/world/combat/enemy_fixture.h"
#include "world/combat/ice_golem_combat_character_entity.h"
#include "world/combat/ice_spike_weapon_entity.h"
#include "world/combat/ice_spikes_projectile.h"
#include "world/level/entity_factory.h"

using namespace enemy_test;
using combat_test::TestCharacter;

namespace {

IceSpikeWeaponEntity spikeWeapon(int damage = 10, float range = 400) {
    return IceSpikeWeaponEntity(damage, damage, "anim/icespike.bin", " ", 12, 1, 20, 0, 0, range);
}

const std::vector<GameEntity*>& pooledVolleys() { return EntityRegistery::pooled(typeid(IceSpikesProjectile)); }

} // namespace

TEST_F(EnemyTest, ASpikeEvery16StepsAndTheRisenLineHitsEveryStep) {
    IceSpikeWeaponEntity weapon = spikeWeapon();
    TestCharacter* golem = body(1000, 1000, kTeamEnemy, 100, kMaskEnemyBody);
    // Beyond the grid cell of the first two spikes: the line reaches its cell with the third.
    TestCharacter* target = body(1160, 1000, kTeamPlayer, 1000, kMaskPlayerBody);
    weapon.fire({1000, 30, 1000}, {1, 0, 0}, golem, 8);
    ASSERT_EQ(EntityRegistery::entities().back()->name, "");
    auto* volley = dynamic_cast<IceSpikesProjectile*>(EntityRegistery::entities().back());
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->hitMask, kMaskPlayerBody);
    EXPECT_EQ(volley->speed, 0.0f);

    for (int step = 1; step <= 60; ++step) {
        const float before = target->health;
        run(1);
        EXPECT_EQ(volley->raisedCount, step / 16) << step;
        // The third spike (at 100, step 48) brings the line into the target's cell; from then
        // on every step hurts.
        EXPECT_EQ(before - target->health, step >= 48 ? 10.0f : 0.0f) << step;
    }
    EXPECT_EQ(golem->health, 100.0f);
    EXPECT_GT(enemyServices.shakes, 0);
}

TEST_F(EnemyTest, TheOwnersSideDecidesWhatTheSpikesHit) {
    IceSpikeWeaponEntity weapon = spikeWeapon();
    const struct {
        int team, maskBefore, maskAfter;
    } cases[] = {{kTeamPlayer, 0, kMaskEnemyBody}, {kTeamEnemy, 0, kMaskPlayerBody}, {kTeamNeutral, 5, 5}};
    for (const auto& c : cases) {
        TestCharacter owner(c.team);
        IceSpikesProjectile p({1, 0, 0}, "anim/icespike.bin");
        p.hitMask = c.maskBefore;
        weapon.launchSpikes(&p, "", {10, 30, 20}, {1, 0, 0}, &owner, 500);
        EXPECT_EQ(p.hitMask, c.maskAfter) << c.team;
        EXPECT_EQ(p.owner, &owner);
        EXPECT_EQ(p.ticksLeft, 400);
        EXPECT_EQ(p.effectDuration, 500);
        EXPECT_EQ(p.damage, 10.0f);
        EXPECT_EQ(p.boxCentreX, 10.0f);
    }
    // A charmed golem (team 0) raises spikes that hurt enemies.
    TestCharacter* golem = body(1000, 1000, kTeamPlayer, 100, kMaskPlayerBody);
    TestCharacter* enemyBody = body(1000, 1000, kTeamEnemy, 100, kMaskEnemyBody);
    weapon.fire({1000, 30, 1000}, {1, 0, 0}, golem, 16);
    run(16);
    EXPECT_LT(enemyBody->health, 100.0f);
    EXPECT_EQ(golem->health, 100.0f);
}

TEST_F(EnemyTest, AThirdVolleyIsBuiltThenPooled) {
    EntityRegistery::clearPool();
    IceSpikeWeaponEntity weapon = spikeWeapon(10, 300);
    ASSERT_EQ(pooledVolleys().size(), 2u);
    TestCharacter* golem = body(1000, 1000, kTeamEnemy, 100, kMaskEnemyBody);
    const GameEntity* first = pooledVolleys()[1];
    for (int i = 0; i < 3; ++i) weapon.fire({1000, 30, 1000}, {0, 0, 1}, golem, 16);
    EXPECT_TRUE(pooledVolleys().empty());
    int volleys = 0;
    for (GameEntity* e : EntityRegistery::entities()) volleys += dynamic_cast<IceSpikesProjectile*>(e) != nullptr;
    EXPECT_EQ(volleys, 3);
    EXPECT_EQ(EntityRegistery::entities()[1], first); // the last pooled is taken first
    run(302);
    EXPECT_EQ(pooledVolleys().size(), 3u);
}

TEST_F(EnemyTest, AGolemFiresOneVolleyPer150Steps) {
    auto* g = dynamic_cast<IceGolemCombatCharacterEntity*>(
        EntityRegistery::createEntity(kEntityIceGolem, "golem", {1000, 0, 1000}, 0));
    ASSERT_NE(g, nullptr);
    hero.placeAt({1200, 30, 1000});
    std::vector<int> fired;
    for (int step = 1; step <= 620; ++step) {
        run(1);
        if (g->currentWeapon->cooldownCounter == 0) fired.push_back(step);
    }
    ASSERT_GE(fired.size(), 3u);
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GE(fired[i] - fired[i - 1], 150);
        EXPECT_LE(fired[i] - fired[i - 1], 160);
    }
}
