// Entity lifetime across level changes: the registry owns or pools every entity it clears,
// keeps a finished owned entity (not updated, drawn or found) until the next clear, and no
// particle pool lists an emitter the clear removed. The kinds here are the test's own; each
// counts its live objects, so a leak shows in every build, and under LeakSanitizer the test
// also asks for a leak check of the whole process at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include "tests/support/archive_fixture.h"
#include "tests/world/registry_fixture.h"
#include "world/particles/particle_pool.h"
#include "world/player/player_combat_character_entity.h"

#if defined(__SANITIZE_ADDRESS__)
#define DRAVOLIN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVOLIN_LEAK_CHECK 1
#endif
#endif
#ifdef DRAVOLIN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

using namespace EntityRegistery;
using HGE::hgeParticleSystem;

namespace {

constexpr const char* kPsi = "game/data/particles/none.psi";

// A kind that counts its live objects, finishes on request and counts its updates and draws.
// The payload makes each object own a second allocation, as real kinds do.
template <int Tag>
struct Kind : GameEntity {
    static inline int alive = 0;
    bool finished = false;
    int updates = 0;
    int draws = 0;
    std::vector<int> payload = std::vector<int>(32, Tag);
    Kind() { ++alive; }
    ~Kind() override { --alive; }
    bool isFinished() override { return finished; }
    void update() override { ++updates; }
    void draw() override { ++draws; }
};

using Shot = Kind<1>;    // recyclable: reused from the pool
using Prop = Kind<2>;    // owned: lives as long as its level
using Outside = Kind<4>; // neither: the test owns it

// The player: the registry deletes it at a clear and forgets `thePlayer`.
struct Hero : PlayerCombatCharacterEntity {
    static inline int alive = 0;
    Hero() : PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0) { ++alive; }
    ~Hero() override { --alive; }
};

bool noLeaks() {
#ifdef DRAVOLIN_LEAK_CHECK
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

class LifetimeTest : public RegistryTest {
protected:
    void SetUp() override {
        archive.write();
        RegistryTest::SetUp();
    }

    template <class K>
    K* make(float x, float z, bool recyclable, bool owned) {
        auto* e = new K();
        e->placeAt(vec3{x, 0, z});
        e->recyclable = recyclable ? 1 : 0;
        e->ownedByRegistry = owned ? 1 : 0;
        return e;
    }
    template <class K>
    K* add(float x, float z, bool recyclable, bool owned) {
        K* e = make<K>(x, z, recyclable, owned);
        registerEntity(e);
        return e;
    }
    static hgeParticleSystem* emit(ParticlePool& pool, float x, float z) {
        hgeParticleSystem* e = pool.spawn(x, 0, z, kPsi, "none");
        e->info.lifetime = -1; // endless: lives until the level ends
        e->fireAt(x, 0, z);
        e->particlesAlive = 3; // mid-effect
        registerEntity(e);
        return e;
    }

    ArchiveFixture archive;
};

} // namespace

TEST_F(LifetimeTest, LevelChangeOwnsOrPoolsEverythingAndLeaksNothing) {
    // The current level's pool and the pool of the level being loaded.
    auto current = std::make_unique<ParticlePool>();
    auto loading = std::make_unique<ParticlePool>();
    Outside outside;
    outside.placeAt(vec3{500, 0, 500});

    // ---- the first level
    std::vector<Shot*> shots;
    for (int i = 0; i < 3; ++i) shots.push_back(add<Shot>(100.0f + 150 * i, 100, true, false));
    Prop* wall = add<Prop>(300, 300, false, true);
    Prop* boss = add<Prop>(900, 900, false, true);
    boss->name = "boss";
    Prop* ownedShot = add<Prop>(700, 200, true, true); // owned wins over recyclable
    thePlayer = add<Hero>(50, 50, false, false);
    registerEntity(&outside);
    hgeParticleSystem* fire = emit(*current, 250, 250);
    hgeParticleSystem* smoke = emit(*current, 260, 260);
    hgeParticleSystem* portal = emit(*loading, 400, 400);
    hgeParticleSystem* ownedGlow = emit(*loading, 410, 410);
    ownedGlow->ownedByRegistry = 1;

    shots[0]->finished = true;
    boss->finished = true;
    ownedShot->finished = true;
    updateAll();
    EXPECT_GRID_OK();
    // A finished shot waits in the pool; the finished owned ones are kept by the registry,
    // out of the list and the grid.
    ASSERT_EQ(pooled(typeid(Shot)).size(), 1u);
    EXPECT_EQ(pooled(typeid(Shot))[0], shots[0]);
    EXPECT_TRUE(pooled(typeid(Prop)).empty());
    EXPECT_EQ(keptUntilClear(), (std::vector<GameEntity*>{boss, ownedShot}));
    for (int i = 0; i < 3; ++i) updateAll();
    drawLayers();
    EXPECT_EQ(boss->updates, 0);
    EXPECT_EQ(boss->draws, 0);
    EXPECT_EQ(findByName("boss"), nullptr);
    EXPECT_EQ(wall->updates, 4);
    EXPECT_EQ(wall->draws, 1);
    SegmentQueryResult hits;
    radiusQuery(vec3{900, 0, 900}, 100, nullptr, nullptr, -1, &hits);
    EXPECT_EQ(hits.count, 0);

    // ---- the level changes
    EXPECT_TRUE(ClearRegistry());
    EXPECT_GRID_OK();
    EXPECT_TRUE(entities().empty());
    EXPECT_TRUE(keptUntilClear().empty());
    EXPECT_EQ(thePlayer, nullptr);
    EXPECT_EQ(Hero::alive, 0);
    EXPECT_EQ(Prop::alive, 0); // the wall, the kept boss and the owned shot
    EXPECT_EQ(Shot::alive, 3); // all pooled, none lost
    EXPECT_EQ(pooled(typeid(Shot)).size(), 3u);
    EXPECT_EQ(Outside::alive, 1); // forgotten, still the test's
    EXPECT_FALSE(outside.inRegistry);
    EXPECT_EQ(current->count, 0);
    EXPECT_EQ(loading->count, 0); // neither the pooled portal nor the deleted glow listed
    const auto& emitters = pooled(typeid(hgeParticleSystem));
    EXPECT_EQ(emitters.size(), 3u);
    for (hgeParticleSystem* e : {fire, smoke, portal})
        EXPECT_NE(std::find(emitters.begin(), emitters.end(), e), emitters.end());
    current->update(0.01f);
    loading->update(0.01f);

    // ---- the next level reuses the pooled kinds
    current = std::move(loading);
    loading = std::make_unique<ParticlePool>();
    Shot* reused = static_cast<Shot*>(takeFromPool(typeid(Shot)));
    ASSERT_NE(reused, nullptr);
    reused->finished = false;
    reused->placeAt(vec3{1000, 0, 1000});
    registerEntity(reused);
    add<Prop>(1200, 1200, false, true)->finished = true;
    add<Prop>(1300, 1300, false, true);
    thePlayer = add<Hero>(60, 60, false, false);
    hgeParticleSystem* again = emit(*current, 1100, 1100);
    EXPECT_TRUE(again == fire || again == smoke || again == portal); // taken from the pool
    EXPECT_EQ(emitters.size(), 2u);
    emit(*loading, 1150, 1150)->ownedByRegistry = 1;
    updateAll();
    EXPECT_GRID_OK();
    EXPECT_EQ(keptUntilClear().size(), 1u);

    EXPECT_TRUE(ClearRegistry());
    EXPECT_GRID_OK();
    EXPECT_EQ(Prop::alive, 0);
    EXPECT_EQ(Hero::alive, 0);
    EXPECT_EQ(Shot::alive, 3);
    EXPECT_EQ(current->count, 0);
    EXPECT_EQ(loading->count, 0);

    // ---- the game closes: the pool deletes what it holds
    clearPool();
    EXPECT_EQ(Shot::alive, 0);
    EXPECT_TRUE(pooled(typeid(hgeParticleSystem)).empty());
    current.reset();
    loading.reset();
    EXPECT_TRUE(noLeaks());
}

TEST_F(LifetimeTest, RecycledEmitterStartsWithoutThePreviousLevelsParticles) {
    ParticlePool pool;
    hgeParticleSystem* e = emit(pool, 10, 10);
    ClearRegistry(); // pooled mid-effect
    ASSERT_EQ(pool.spawn(20, 0, 20, kPsi, "none"), e);
    EXPECT_EQ(e->particlesAlive, 0);
    EXPECT_EQ(e->locationX, 20.0f);
    registerEntity(e);
}

TEST_F(LifetimeTest, AnEntityIsInOnePlaceOnly) {
    // Pooled twice: one entry, one deletion.
    Shot* shot = make<Shot>(10, 10, true, false);
    putInPool(shot);
    putInPool(shot);
    EXPECT_EQ(pooled(typeid(Shot)).size(), 1u);
    EXPECT_GRID_OK();
    // Registered while pooled: it leaves the pool, so a clear pools it once again.
    registerEntity(shot);
    EXPECT_TRUE(pooled(typeid(Shot)).empty());
    EXPECT_GRID_OK();

    // A kept finished owned entity registered again comes back to life and leaves the kept
    // list, so the next clear deletes it once.
    Prop* boss = add<Prop>(20, 20, false, true);
    boss->finished = true;
    updateAll();
    ASSERT_EQ(keptUntilClear().size(), 1u);
    boss->finished = false;
    registerEntity(boss);
    EXPECT_TRUE(keptUntilClear().empty());
    updateAll();
    EXPECT_EQ(boss->updates, 1);
    EXPECT_GRID_OK();

    ClearRegistry();
    EXPECT_EQ(Prop::alive, 0);
    EXPECT_EQ(pooled(typeid(Shot)).size(), 1u);
    clearPool();
    EXPECT_EQ(Shot::alive, 0);
}

TEST_F(LifetimeTest, ShutdownOrderLeavesNothingBehind) {
    // The game's shutdown: clear, empty the pool, then the grid goes (which empties the pool
    // once more). An emitter retired in the last step is still listed by its particle pool
    // when the pool deletes it: the particle pool forgets it first.
    ParticlePool particles;
    hgeParticleSystem* e = emit(particles, 30, 30);
    e->age = hgeParticleSystem::kStopped;
    e->particlesAlive = 0;
    updateAll(); // retired into the pool, still listed until the particle pool's update
    ASSERT_EQ(particles.count, 1);
    add<Shot>(40, 40, true, false);
    add<Prop>(50, 50, false, true)->finished = true;
    updateAll();
    putInPool(make<Shot>(0, 0, true, false));

    ClearRegistry();
    clearPool();
    EXPECT_EQ(particles.count, 0);
    destroyGrid();
    EXPECT_EQ(Shot::alive, 0);
    EXPECT_EQ(Prop::alive, 0);
    EXPECT_TRUE(noLeaks());
    initGrid();
}
