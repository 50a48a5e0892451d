// Spawn points: the activation radius, the pacing of maxAlive, the script's set-up and its
// changes, the destruction with and without effects (once), the difficulty factor, intervals
// at 0 and below, an empty pool, a failing script and a spawn point without an animation.
#include "tests/world/objects/objects_fixture.h"

#include "engine/render/ae_sprite.h"
#include "world/objects/player_reach.h"
#include "world/objects/spawn_point.h"
#include "world/particles/particle_pool.h"
#include "world/particles/particle_system.h"

using objects_test::ObjectsTest;

namespace {

constexpr const char* kScript = "game/data/luascripts/test_spawnpoint.lua";
constexpr const char* kAnimation = "game/data/compress/xml_bin/spawner.bin";

class SpawnTest : public ObjectsTest {
protected:
    // Called from inside ObjectsTest::SetUp before the player, the sounds and the context manager
    // exist, so only the archive may be used here.
    void prepare(ArchiveFixture& a) override {
        // Composition 3 from 40 % down, else 2; every number 1.0; zombies. The script logs
        // every change it is asked about and wants a new set-up only from 60 % to 40 %.
        a.addText(kScript, R"(
changes = ""
function setupSpawnPoint(id) return 0, 1.0, 1.0, 1.0, 1.0, id <= 40 and 3 or 2, "zombie" end
function spawnChange(old, new)
    changes = changes .. old .. ">" .. new .. ";"
    if old == 60 and new == 40 then return 1 end
    return 0
end
)");
        // Does not parse, so neither of the two functions is ever defined.
        a.addText("game/data/luascripts/broken_spawnpoint.lua", "this is not lua");
    }
    void SetUp() override {
        ObjectsTest::SetUp();
        // 100 units from (1000, 0, 1000), where every spawner below stands, so the default radius
        // of 10000 reaches the player.
        makePlayer(true, 1100, 1000);
    }
    // The health given is also the maximum: with the default 100, a health value equals the
    // percentage that the script receives.
    SpawnPoint* spawner(int health = 100, int radius = 10000, int maxAlive = 2, int interval = 5, int step = 0,
                        bool alternate = false, const char* script = kScript, const char* animation = kAnimation) {
        auto* sp =
            new SpawnPoint(script, animation, {1000, 0, 1000}, health, radius, maxAlive, interval, step, alternate);
        return own(sp);
    }
    // Reads the log from the spawn point's own Lua state, so two spawners never mix their entries.
    // The pop leaves the stack as it was found.
    static std::string changes(SpawnPoint* sp) {
        lua_State* L = sp->script.state();
        lua_getglobal(L, "changes");
        std::string s = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return s;
    }
    // The enemies still registered that name `sp` as their origin, in registry order. The cast
    // relies on only enemies answering getSpawnPoint with a spawn point.
    static std::vector<AICombatCharacterEntity*> released(SpawnPoint* sp) {
        std::vector<AICombatCharacterEntity*> out;
        for (GameEntity* e : EntityRegistery::entities())
            if (e->getSpawnPoint() == sp) out.push_back(static_cast<AICombatCharacterEntity*>(e));
        return out;
    }
};

} // namespace

// A positive radius is active strictly inside it, a negative one strictly outside its absolute
// value, and the boundary itself is inactive for both. 46341 squared is 2147488281, just above the
// largest signed 32-bit value, so the square must not be formed in an int.
TEST(SpawnReach, RadiusBoundaries) {
    struct Case {
        int radius;
        float distance;
        bool active;
    } cases[] = {
        {600, 599, true},   {600, 600, false}, {600, 601, false}, {-600, 599, false},
        {-600, 600, false}, {-600, 601, true}, {0, 0, false},     {46341, 46340, true}, // r^2 beyond 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(spawnPointReaches(c.distance * c.distance, c.radius), c.active) << c.radius << " at " << c.distance;
}

TEST_F(SpawnTest, ThePlayersDistanceSwitchesItOnAndOff) {
    for (auto [radius, distance, active] : {std::tuple{600, 599.0f, 1}, std::tuple{600, 600.0f, 0},
                                            std::tuple{-600, 600.0f, 0}, std::tuple{-600, 601.0f, 1}}) {
        // With maxAlive 0 nothing is released, so no pool is needed and only the switching is
        // seen.
        SpawnPoint* sp = spawner(100, radius, 0);
        EntityRegistery::moveEntity(player.get(), {1000 + distance, 0, 1000});
        sp->update();
        EXPECT_EQ(sp->active, active) << radius << " at " << distance;
        // Unregistered before the delete, so that the registry keeps no pointer to freed memory.
        EntityRegistery::unregisterEntity(sp);
        delete sp;
    }
}

// Three blanks are pooled, so the third release does not depend on the retired enemy having come
// back to the pool.
TEST_F(SpawnTest, MaxAliveTwoReleasesAThirdOneIntervalAfterARetirement) {
    poolBlankEnemies(3);
    SpawnPoint* sp = spawner(100, 10000, 2, 5);
    run(1); // the player is near: it becomes active
    EXPECT_EQ(sp->aliveCount, 0);
    run(1);
    EXPECT_EQ(sp->aliveCount, 1);
    run(5);
    EXPECT_EQ(sp->aliveCount, 2);
    // Four intervals pass with no release, because two are alive and that is the maximum.
    run(20);
    EXPECT_EQ(sp->aliveCount, 2);
    std::vector<AICombatCharacterEntity*> out = released(sp);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->name, "zombie");
    EXPECT_EQ(out[0]->health, 60.0f);
    // Both fields are set by hand in place of a real death; the next step then takes the enemy off
    // the count.
    out[0]->health = 0;
    out[0]->dying = 1; // its death has played out
    run(1);
    EXPECT_EQ(sp->aliveCount, 1);
    // The freed place is not filled at once: five steps pass without a release and the sixth
    // brings it.
    run(5);
    EXPECT_EQ(sp->aliveCount, 1);
    run(1);
    EXPECT_EQ(sp->aliveCount, 2);
    EXPECT_GRID_OK();
}

TEST_F(SpawnTest, DamageAsksTheScriptAndATrueAnswerRereadsTheSetUp) {
    SpawnPoint* sp = spawner();
    EXPECT_EQ(sp->animationIndex, 2);
    // Written directly, so the script is not asked about the drop from 100 to 60 and the log
    // starts with the hit below.
    sp->health = 60;
    sp->takeDamage(20, kElementPlain, true);
    EXPECT_EQ(changes(sp), "60>40;");
    EXPECT_EQ(sp->animationIndex, 3); // the set-up for 40 %
    // A marker that the script never returns: had the set-up been read again at 30 %, this would
    // be 3.
    sp->animationIndex = 0;
    sp->takeDamage(10, kElementPlain, true);
    EXPECT_EQ(changes(sp), "60>40;40>30;");
    EXPECT_EQ(sp->animationIndex, 0); // a false answer keeps the set-up
}

TEST_F(SpawnTest, DestructionPlaysOnceWithEffectsAndSilentlyWithout) {
    SpawnPoint* loud = spawner(100, 10000, 0, 5, 0, true);
    // Gives it a footprint first, so that the width of 0 after the destruction shows a real
    // change.
    EntityRegistery::setEntityBox(loud, 80, 80);
    loud->takeDamage(100, kElementPlain, true);
    EXPECT_EQ(playsOf(kSpawnKillSound), 1);
    // The set-up for 100 % chose composition 2 and the change to 0 % was answered with 0, so the
    // index is still 2 and the destruction plays composition 1.
    EXPECT_EQ(loud->animation()->compositionIndex_, loud->animationIndex - 1);
    EXPECT_EQ(loud->animation()->drawOffset_.y, 15.0f);
    EXPECT_EQ(loud->boxWidth, 0.0f);
    EXPECT_EQ(loud->active, 0);
    const std::string asked = changes(loud);
    for (int i = 0; i < 3; ++i) loud->takeDamage(100, kElementPlain, true); // a boss's death, blasts
    EXPECT_EQ(playsOf(kSpawnKillSound), 1);
    EXPECT_EQ(changes(loud), asked);
    run(5); // the destruction animation ends: the wreck shows its own composition
    EXPECT_EQ(loud->animation()->compositionIndex_, loud->animationIndex);
    EXPECT_EQ(loud->alternate, 0);

    SpawnPoint* quiet = spawner(100, 10000, 0, 5, 0, true);
    const int shown = quiet->animation()->compositionIndex_;
    // The last argument turns the effects off: the sound count stays at 1 and the picture stays as
    // it was, yet the destruction still clears `alternate`.
    quiet->takeDamage(100, kElementPlain, false);
    EXPECT_EQ(playsOf(kSpawnKillSound), 1);
    EXPECT_EQ(quiet->animation()->compositionIndex_, shown);
    EXPECT_EQ(quiet->alternate, 0);
    EXPECT_GRID_OK();
}

TEST_F(SpawnTest, DifficultyTwoSpeedsItsEnemiesUntilATrueSpawnChange) {
    // Must come before the spawner is built, since its factors already hold 1.0 times 2.5 straight
    // after construction.
    services.difficulty = 2;
    poolBlankEnemies(1);
    SpawnPoint* sp = spawner(100, 10000, 1, 5);
    EXPECT_FLOAT_EQ(sp->moveFactor, 2.5f);
    EXPECT_FLOAT_EQ(sp->attackSpeed, 2.5f);
    ASSERT_EQ(sp->spawn(), 0);
    AICombatCharacterEntity* e = released(sp).at(0);
    EXPECT_FLOAT_EQ(e->walkAnim()->speed_, 2.5f);
    // The change from 60 to 40 is the one answered with 1. The set-up read again gives the
    // script's plain 1.0, without the difficulty factor.
    sp->health = 60;
    sp->takeDamage(20, kElementPlain, true);
    EXPECT_FLOAT_EQ(sp->moveFactor, 1.0f);
}

// Six blanks serve both spawners: three go to the first and two to the second. One is left over,
// so it is not an empty pool that stops the second.
TEST_F(SpawnTest, IntervalsAtZeroAndBelow) {
    poolBlankEnemies(6);
    SpawnPoint* every = spawner(100, 10000, 3, 0);
    // The first step only activates it; the other three release one enemy each.
    run(4);
    EXPECT_EQ(every->aliveCount, 3); // one in every step while there is room

    // The step is added to the interval, 2 + (-3) = -1, and a negative interval ends the releases
    // below the maximum of 3.
    SpawnPoint* stops = spawner(100, 10000, 3, 2, -3);
    run(40);
    EXPECT_EQ(stops->aliveCount, 2); // the interval went to -1: no third release
    EXPECT_LT(stops->spawnInterval, 0);
}

TEST_F(SpawnTest, AnEmptyPoolReleasesNothingAndWaitsAWholeInterval) {
    SpawnPoint* sp = spawner(100, 10000, 2, 7);
    EXPECT_EQ(sp->spawn(), -1);
    // The timer is set even though nothing came out, so an empty pool is not tried again in every
    // step.
    EXPECT_EQ(sp->spawnTimer, 7);
    EXPECT_EQ(sp->aliveCount, 0);
}

TEST_F(SpawnTest, AFailedScriptKeepsThePooledEnemysType) {
    // The blank is given a real type, so that it can be seen to survive a release for which the
    // script named none.
    poolBlankEnemies(1, "rat");
    SpawnPoint* sp = spawner(100, 10000, 1, 5, 0, false, "game/data/luascripts/broken_spawnpoint.lua");
    EXPECT_EQ(sp->enemyTypeName, "");
    ASSERT_EQ(sp->spawn(), 0);
    AICombatCharacterEntity* e = released(sp).at(0);
    EXPECT_EQ(e->enemyType, kEnemyRat);
    EXPECT_EQ(e->health, 0.0f); // health factor 0
}

TEST_F(SpawnTest, WithoutAnAnimationOrAMaximumHealthNothingBreaks) {
    // Maximum health is 0 here, so a percentage would divide by zero; it counts as 0 %, which
    // picks composition 3.
    SpawnPoint* sp = spawner(0, 10000, 0, 5, 0, true, kScript, "");
    EXPECT_EQ(sp->solid, 0);
    EXPECT_EQ(sp->sprite, nullptr);
    EXPECT_EQ(sp->animationIndex, 3); // 0 %
    run(2);
    drawFrame();
    SpawnPoint* other = spawner(50, 10000, 0, 5, 0, true, kScript, "");
    // Cleared after construction, so the old and the new percentage both come out as 0 although
    // the health falls from 50 to 0.
    other->maxHealth = 0;
    other->takeDamage(50, kElementPlain, true);
    EXPECT_EQ(other->health, 0.0f);
    EXPECT_EQ(changes(other), "0>0;");
    run(2);
}

// A pooled particle system can be handed out again while a spawn point still points to it. The
// serial tells the two uses apart: destruction stops the portal only if it is still the one that
// was held.
TEST_F(SpawnTest, ThePortalIsHeldAsAnEmitterOfThePoolItWasMadeIn) {
    // The level being built spawns the portals in its own pool, which is not yet the current one.
    ParticlePool building(20.0f);
    for (bool recycled : {false, true}) {
        SCOPED_TRACE(recycled);
        u32 serial = 0;
        HGE::hgeParticleSystem* portal = building.spawn(1000, 0, 1000, "game/data/particles/portal.psi", "x", &serial);
        ASSERT_NE(portal, nullptr);
        EntityRegistery::registerEntity(portal);
        SpawnPoint* sp = spawner();
        sp->portalEffect.hold(portal, serial, &building);
        if (recycled) {
            // The portal ended and another spawner took it from the recycling pool.
            EntityRegistery::unregisterEntity(portal);
            EntityRegistery::putInPool(portal);
            // Has to return the same object, or the recycled case would not test a stale hold. The
            // new serial is not asked for, so `serial` keeps the old use's number.
            ASSERT_EQ(building.spawn(0, 0, 0, "game/data/particles/portal.psi", "x"), portal);
            EntityRegistery::registerEntity(portal);
        }
        sp->takeDamage(100, kElementPlain, false);
        EXPECT_EQ(portal->age == HGE::hgeParticleSystem::kStopped, !recycled);
        // The hold is dropped in both cases, also when the portal was left running for its new
        // user.
        EXPECT_FALSE(sp->portalEffect.holding());
        EntityRegistery::unregisterEntity(portal);
        EntityRegistery::putInPool(portal);
    }
}
