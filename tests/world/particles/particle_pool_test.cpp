// The particle pool with the entity registry: the cap of 100, finished emitters leaving the
// list, recycling (a recycled emitter without its definition starts blank), the emitter that
// must not be listed twice, and clearing the registry emptying the pools of the current and
// the loading game context. The definitions here are missing from the archive, so no texture is loaded (no GL
// needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <typeinfo>

#include "flow/game/context_manager.h"
#include "flow/game/placeholder_context.h"
#include "tests/support/archive_fixture.h"
#include "world/entity/entity_registery.h"
#include "world/particles/current_particle_pool.h"
#include "world/particles/particle_pool.h"

using HGE::hgeParticleSystem;

namespace {

constexpr const char* kPsi = "game/data/particles/none.psi";

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        archive.write();
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
    }
    void TearDown() override {
        // The registry forgets emitters and the pool does not own them: delete every one
        // that is not waiting in the recycling pool, which deletes its own.
        EntityRegistery::ClearRegistry();
        const auto& pooled = EntityRegistery::pooled(typeid(hgeParticleSystem));
        for (hgeParticleSystem* e : made)
            if (std::find(pooled.begin(), pooled.end(), e) == pooled.end()) delete e;
        EntityRegistery::clearPool();
    }

    hgeParticleSystem* spawn(float x = 0, float y = 0, float z = 0) {
        hgeParticleSystem* e = pool.spawn(x, y, z, kPsi, "none");
        if (e) made.insert(e);
        return e;
    }
    static void finish(hgeParticleSystem* e) {
        e->age = hgeParticleSystem::kStopped;
        e->particlesAlive = 0;
    }

    ArchiveFixture archive;
    ParticlePool pool;
    std::set<hgeParticleSystem*> made;
};

} // namespace

TEST_F(PoolTest, SpawnFiresWithThePoolsRateAndOffsets) {
    pool.offsetX = 5;
    pool.offsetY = -7;
    hgeParticleSystem* e = spawn(1, 2, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(pool.count, 1);
    EXPECT_EQ(pool.systems[0], e);
    EXPECT_FLOAT_EQ(e->fixedStep, 1.0f / 20.0f);
    EXPECT_EQ(e->drawOffsetX, 5.0f);
    EXPECT_EQ(e->drawOffsetY, -7.0f);
    EXPECT_EQ(e->locationX, 1.0f);
    EXPECT_EQ(e->previousLocationZ, 3.0f);
    EXPECT_EQ(e->age, 0.0f); // the missing definition's lifetime is 0, not endless
}

TEST_F(PoolTest, CapOfOneHundredAndRecovery) {
    for (int i = 0; i < ParticlePool::kMaxSystems; ++i) ASSERT_NE(spawn(), nullptr) << i;
    // A pooled emitter waiting for reuse stays in the recycling pool: a full pool changes nothing.
    auto* waiting = new hgeParticleSystem(kPsi, "none", 20);
    made.insert(waiting);
    EntityRegistery::putInPool(waiting);
    EXPECT_EQ(spawn(), nullptr);
    EXPECT_EQ(pool.count, 100);
    EXPECT_EQ(EntityRegistery::pooled(typeid(hgeParticleSystem)).size(), 1u);

    finish(pool.systems[42]);
    pool.update(0.01f);
    EXPECT_EQ(pool.count, 99);
    EXPECT_EQ(spawn(), waiting);
    EXPECT_EQ(pool.count, 100);
    EXPECT_EQ(pool.systems[99], waiting);
    EXPECT_TRUE(EntityRegistery::pooled(typeid(hgeParticleSystem)).empty());
}

TEST_F(PoolTest, FinishedAtBothEndsLeaveInOneUpdate) {
    hgeParticleSystem* a = spawn();
    hgeParticleSystem* b = spawn();
    hgeParticleSystem* c = spawn();
    finish(a);
    finish(c);
    b->info.lifetime = -1;
    b->fireAt(0, 0, 0);
    // c moves into index 0 and is examined there too, leaving b alone.
    pool.update(0.01f);
    ASSERT_EQ(pool.count, 1);
    EXPECT_EQ(pool.systems[0], b);
    EXPECT_EQ(pool.systems[1], nullptr);
}

TEST_F(PoolTest, UpdateRunsTheFixedStepWrapper) {
    hgeParticleSystem* e = spawn();
    e->info.lifetime = 100;
    e->fireAt(0, 0, 0);
    for (int i = 0; i < 6; ++i) pool.update(0.01f);
    EXPECT_EQ(e->age, 0.05f); // one step of 1/20 after six calls of 0.01 (five fall short)
}

TEST_F(PoolTest, RecycledEmitterIsFiredAgain) {
    hgeParticleSystem* e = spawn(1, 1, 1);
    EntityRegistery::registerEntity(e);
    finish(e);
    pool.update(0.01f); // leaves the pool
    EXPECT_EQ(pool.count, 0);
    EntityRegistery::updateAll(); // the registry retires it
    ASSERT_EQ(EntityRegistery::pooled(typeid(hgeParticleSystem)).size(), 1u);

    pool.offsetX = 3;
    hgeParticleSystem* again = spawn(50, 60, 70);
    EXPECT_EQ(again, e);
    EXPECT_EQ(pool.count, 1);
    EXPECT_EQ(e->locationX, 50.0f);
    EXPECT_EQ(e->previousLocationY, 60.0f);
    EXPECT_EQ(e->drawOffsetX, 3.0f);
    EXPECT_FALSE(e->isFinished());
}

TEST_F(PoolTest, EmitterRetiredInTheSamePassIsNotListedTwice) {
    hgeParticleSystem* e = spawn();
    hgeParticleSystem* other = spawn();
    EntityRegistery::registerEntity(e);
    EntityRegistery::registerEntity(other);
    finish(e);
    // The registry retires e while the pool still lists it; a spawn later in the same pass
    // takes e back from the recycling pool.
    EntityRegistery::updateAll();
    EXPECT_EQ(spawn(), e);
    EXPECT_EQ(pool.count, 2);
    int listed = 0;
    for (int i = 0; i < pool.count; ++i) listed += pool.systems[i] == e;
    EXPECT_EQ(listed, 1);

    // Fired again, it stays listed once and is updated once per pool update.
    e->info.lifetime = 100;
    e->fireAt(0, 0, 0);
    for (int i = 0; i < 6; ++i) pool.update(0.01f);
    EXPECT_EQ(e->age, 0.05f);
}

TEST_F(PoolTest, ClearForgetsWithoutDeleting) {
    hgeParticleSystem* e = spawn();
    pool.clear();
    EXPECT_EQ(pool.count, 0);
    EXPECT_EQ(pool.systems[0], nullptr);
    EXPECT_FALSE(pool.contains(e));
    EXPECT_EQ(e->age, 0.0f); // still a live object
}

TEST_F(PoolTest, RecycledEmitterWithoutItsDefinitionStartsBlank) {
    // An endless additive effect that its user stopped, retired by the registry.
    hgeParticleSystem* e = spawn();
    e->info.emission = 50;
    e->info.lifetime = -1;
    e->info.colorStart[0] = 1;
    e->additive = true;
    e->textureName = "img/fire";
    EntityRegistery::registerEntity(e);
    finish(e);
    pool.update(0.01f);
    EntityRegistery::updateAll();
    ASSERT_EQ(EntityRegistery::pooled(typeid(hgeParticleSystem)).size(), 1u);

    // Taken again for a definition the archive lacks: not the old fire, but what a new
    // emitter of that definition holds, so it emits nothing and leaves the pool again.
    ASSERT_EQ(spawn(), e);
    const HGE::ParticleSystemInfo zero{};
    EXPECT_EQ(std::memcmp(&e->info, &zero, sizeof zero), 0);
    EXPECT_FALSE(e->additive);
    EXPECT_EQ(e->textureName, "");
    EXPECT_FALSE(e->texture);
    EXPECT_EQ(e->age, 0.0f);
    for (int i = 0; i < 6; ++i) pool.update(0.01f); // one step of 1/20: its lifetime 0 is over
    EXPECT_TRUE(e->isFinished());
    EXPECT_EQ(e->particlesAlive, 0);
    pool.update(0.01f);
    EXPECT_EQ(pool.count, 0);
}

TEST_F(PoolTest, ClearingTheRegistryEmptiesTheCurrentAndTheLoadingContextsPools) {
    // No context manager: there is no current pool, and an emitter nobody registered stays
    // listed (the registry never had it).
    EXPECT_EQ(currentParticlePool(), nullptr);
    spawn();
    EntityRegistery::ClearRegistry();
    EXPECT_EQ(pool.count, 1);

    auto* manager = new ContextManager();
    contextManager = manager;
    auto* level = new qor::PlaceholderGameContext("map", "drops", 10, 0);
    auto* menu = new qor::PlaceholderMenuContext("title");
    struct Case {
        const char* what;
        qor::Context* current;
        qor::Context* next;
        int countAfter;
    };
    const Case cases[] = {
        {"game context current: its pool is emptied", level, nullptr, 0},
        // The registry pools the emitters it drops: the level being loaded must not go on
        // listing them while they wait for reuse.
        {"menu current, level loading: the loading context's pool is emptied", menu, level, 0},
    };
    for (const Case& c : cases) {
        manager->current = c.current;
        manager->next = c.next;
        ParticlePool& levelPool = level->particles;
        EXPECT_EQ(currentParticlePool(), c.current == level ? &levelPool : nullptr) << c.what;
        levelPool.clear();
        for (int i = 0; i < 2; ++i) {
            hgeParticleSystem* e = levelPool.spawn(0, 0, 0, kPsi, "none");
            EntityRegistery::registerEntity(e);
            made.insert(e);
        }
        ASSERT_EQ(levelPool.count, 2);
        EntityRegistery::ClearRegistry();
        EXPECT_EQ(levelPool.count, c.countAfter) << c.what;
        levelPool.clear();
    }

    // An emitter the registry owns is deleted by the clearing: neither the current nor the
    // loading context's pool may list it afterwards, or its next update reaches freed memory.
    for (qor::Context* current : {static_cast<qor::Context*>(level), static_cast<qor::Context*>(menu)}) {
        manager->current = current;
        manager->next = current == level ? nullptr : level;
        hgeParticleSystem* owned = level->particles.spawn(0, 0, 0, kPsi, "none");
        owned->ownedByRegistry = 1;
        EntityRegistery::registerEntity(owned);
        EntityRegistery::ClearRegistry();
        made.erase(owned); // gone: the fixture must not delete it again
        EXPECT_EQ(level->particles.count, 0);
        EXPECT_EQ(level->particles.systems[0], nullptr);
        level->particles.update(0.01f);
    }

    manager->current = level;
    manager->next = menu;
    contextManager = nullptr;
    delete manager; // deletes both contexts and the grid
    EntityRegistery::initGrid();
}
