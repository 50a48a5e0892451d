// The level build without GL: phases 1 to 4 over small levels written in the test (phase 0
// and the ground passes are the GL test's), the enemy prefill, a completed level, optional
// layers, items and the trigger pool, what the factory leaves unregistered, and the entry
// point.
#include <gtest/gtest.h>

#include <climits>
#include <typeinfo>

#include "engine/platform/clock.h"
#include "tests/support/archive_fixture.h"
#include "tests/world/registry_fixture.h"
#include "tools/formats/level_writer.h"
#include "world/ai/ai_character_controller.h"
#include "world/campaign_state.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/level/area.h"
#include "world/level/entity_factory.h"
#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"

using namespace EntityRegistery;

namespace {

// Positions in level records are in tiles of 75 world units, so 4, 4 becomes 300, 300. The health
// of 60 is what the completed level test looks for on a spawn point that is still up.
SpawnPointRecord spawnRecord(int maxAlive, const char* script = "game/data/luascripts/none.lua") {
    SpawnPointRecord r;
    r.x = 4;
    r.z = 4;
    r.health = 60;
    r.maxAlive = maxAlive;
    r.scriptPath = script;
    return r;
}

template <class T>
void fill(AreaArray<T>& array, std::initializer_list<T> records) {
    // Sizes the array to exactly the records given, so a count checked later equals the length of
    // the list in the test.
    array.allocate(static_cast<u32>(records.size()));
    u32 i = 0;
    for (const T& r : records) array[i++] = r;
}

size_t pooledEnemies() { return pooled(typeid(AICombatCharacterEntity)).size(); }
size_t pooledTriggers() { return pooled(typeid(Trigger)).size(); }

template <class T>
std::vector<T*> registered() {
    std::vector<T*> out;
    // Compares exact types, so objects of a derived class are left out, which also makes the
    // static_cast valid. Results keep the registry's list order, which the tests rely on when they
    // index them.
    for (GameEntity* e : entities())
        if (typeid(*e) == typeid(T)) out.push_back(static_cast<T*>(e));
    return out;
}

class AreaTest : public RegistryTest {
protected:
    void TearDown() override {
        // The area goes first, while the registry is still as the test left it. entryPointName is
        // a global, so it is cleared to keep one test's choice from reaching the next.
        area.reset();
        RegistryTest::TearDown();
        entryPointName.clear();
    }
    // Mode 0 is the campaign and 1 is survival. The constructor builds no phase; the test calls
    // build for the phases it needs. Assigning replaces the previous area only after the new one
    // is constructed, so tests that need the old one gone first reset it themselves.
    Area& make(const LevelData& level, int mode = 0, int difficulty = 1) {
        AreaBuildSettings s;
        s.mode = mode;
        s.difficulty = difficulty;
        area = std::make_unique<Area>(level, s);
        return *area;
    }
    std::unique_ptr<Area> area;
};

} // namespace

TEST(AreaRules, EnemyPrefillByDifficulty) {
    const struct {
        // 64 bits wide because the sum over spawn points can exceed an int: two at INT_MAX give
        // 4294967294. The 2LL in the rows below keeps the test's own multiplication from
        // overflowing.
        s64 maxAliveSum;
        int pooled, difficulty, expected;
    } cases[] = {
        {30, 0, 2, 40},
        {30, 0, 1, 30},
        {30, 0, 0, 20},
        {30, 0, 5, 40},
        {30, 25, 2, 15},
        {30, 25, 1, 15},
        {30, 25, 0, 15},
        {0, 25, 1, 0},
        // Two spawn points that each allow INT_MAX, and two that allow INT_MIN.
        {2LL * INT_MAX, 0, 2, 45},
        {2LL * INT_MAX, 0, 7, INT_MAX},
        {2LL * INT_MIN, 0, 1, 0},
    };
    // With 25 already pooled, all three difficulties ask for 15 more, which brings the pool to 40.
    // A sum of zero or less asks for none, whatever is pooled.
    for (const auto& c : cases)
        EXPECT_EQ(enemyPrefillCount(c.maxAliveSum, c.pooled, c.difficulty), c.expected)
            << c.maxAliveSum << " " << c.pooled << " " << c.difficulty;
}

TEST(AreaRules, EnemyTypesOfSpawnPoints) {
    EXPECT_EQ(areaEnemyType("zombie"), 1);
    EXPECT_EQ(areaEnemyType("shadowlucas"), 9);
    EXPECT_EQ(areaEnemyType("lucasorb"), 15);
    // Names without a type of their own give 0, the same value the pool treats as a blank.
    EXPECT_EQ(areaEnemyType("golem"), 0);
    EXPECT_EQ(areaEnemyType(""), 0);
}

TEST_F(AreaTest, PhaseTwoPrefillsBlankEnemies) {
    LevelData level;
    // The limits add up to 5 + 5 + 20 = 30, matching the first three rows of the prefill table:
    // 40, 30 and 20.
    fill(level.spawnPoints, {spawnRecord(5), spawnRecord(5), spawnRecord(20)});
    for (int difficulty : {2, 1, 0}) {
        ClearRegistry();
        // The pool survives ClearRegistry, so without this the enemies of the previous difficulty
        // would count towards the next prefill.
        clearPool();
        make(level, 0, difficulty).build(false, 2);
        const size_t expected = difficulty == 2 ? 40 : difficulty == 1 ? 30 : 20;
        EXPECT_EQ(pooledEnemies(), expected) << difficulty;
        EXPECT_EQ(area->spawnPointCount, 3);
        EXPECT_EQ(registered<SpawnPoint>().size(), 3u);
        for (GameEntity* e : pooled(typeid(AICombatCharacterEntity))) {
            // Pooled enemies wait with no health and outside the registry, and are marked
            // recyclable so that they return to the pool when they finish.
            EXPECT_EQ(e->health, 0.0f);
            EXPECT_EQ(e->recyclable, 1);
            EXPECT_FALSE(e->inRegistry);
        }
        // Unknown types share no template: one each, owned by the area, never registered.
        EXPECT_EQ(area->templateEnemies.size(), 3u);
        area.reset();
    }
    // With 25 enemies waiting, 15 more are made at every difficulty.
    ClearRegistry();
    clearPool();
    for (int i = 0; i < 25; ++i) {
        auto* c = new AICharacterController(360, 0);
        auto* e = new AICombatCharacterEntity(c, " ", 0, 30, 0, nullptr);
        // Controller and entity refer to each other: the entity receives the controller in its
        // constructor, and the controller can be attached only once the entity exists.
        c->attach(e);
        e->recyclable = 1;
        putInPool(e);
    }
    make(level, 0, 2).build(false, 2);
    EXPECT_EQ(pooledEnemies(), 40u);
    area.reset();
    // Spawn points whose maxAlive add up beyond an int still get the cap.
    ClearRegistry();
    clearPool();
    LevelData crowded;
    fill(crowded.spawnPoints, {spawnRecord(INT_MAX), spawnRecord(INT_MAX)});
    make(crowded, 0, 2).build(false, 2);
    EXPECT_EQ(pooledEnemies(), 45u);
}

TEST_F(AreaTest, CompletedLevelKeepsItsSpawnPointsDownAndExitsOpen) {
    LevelData level;
    fill(level.spawnPoints, {spawnRecord(2)});
    TransitionRecord exit;
    exit.x = 6;
    exit.z = 6;
    exit.boxWidth = 1;
    exit.boxDepth = 1;
    exit.scriptPath = "game/data/luascripts/demo_exit.lua";
    // The copy differs from the exit only in its script path, so any difference in how the two are
    // treated comes from that path.
    TransitionRecord cage = exit;
    cage.scriptPath = "game/data/luascripts/cage";
    fill(level.transitions, {exit, cage});

    const struct {
        bool completed;
        int mode;
        float spawnHealth;
        size_t transitions;
        bool active;
        // An unfinished level has both transitions, inactive and with a squared radius of 7500. A
        // completed one has a single transition, active from the start with radius 0. The spawn
        // point's health is 0 only when the level is completed in campaign mode; otherwise it is
        // the record's 60.
        int radius;
    } cases[] = {
        {false, 0, 60, 2, false, 7500},
        {true, 0, 0, 1, true, 0},
        {true, 1, 60, 1, true, 0}, // survival rebuilds its spawn points
    };
    for (const auto& c : cases) {
        ClearRegistry();
        Area& a = make(level, c.mode);
        a.build(c.completed, 2);
        // Phase 2 creates the spawn points and phase 3 the transitions, so both must run before
        // the checks.
        a.build(c.completed, 3);
        auto points = registered<SpawnPoint>();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0]->health, c.spawnHealth) << c.completed << c.mode;
        std::vector<Trigger*> transitions;
        for (Trigger* t : registered<Trigger>())
            if (t->kind == kTriggerTransition) transitions.push_back(t);
        ASSERT_EQ(transitions.size(), c.transitions) << c.completed << c.mode;
        EXPECT_EQ(transitions[0]->active != 0, c.active);
        EXPECT_EQ(transitions[0]->squaredRadius, c.radius);
        EXPECT_EQ(transitions[0]->ownedByRegistry, 1);
        EXPECT_GRID_OK();
        area.reset();
    }
}

TEST_F(AreaTest, CollisionBoxesFloorsAndOptionalLayers) {
    LevelData level;
    // The fields are x, z, width, depth, name and layer. At 75 units a tile, 2, 3 becomes a centre
    // of 150, 225 and 4 by 1 a box of 300 by 75. Layer -1 means the box belongs to no optional
    // layer.
    CollisionRecord wall{2, 3, 4, 1, "wall", -1};
    CollisionRecord layerWall{5, 5, 1, 1, "rubble", 2};
    CollisionRecord layerFloor{5, 5, 2, 2, "FLOOR", 2};
    CollisionRecord highLayer{7, 7, 1, 1, "wall", 31};
    fill(level.collisions, {wall, layerWall, layerFloor, highLayer});
    make(level).build(false, 1);
    ASSERT_EQ(entities().size(), 4u);
    const struct {
        int mask, layerMask;
        bool active;
        float w, d, cx, cz;
    } rows[] = {
        {30, -1, false, 300, 75, 150, 225},
        {0, 1 << 2, false, 75, 75, 375, 375},
        {6, 1 << 2, false, 150, 150, 375, 375},
        {0, INT_MIN, false, 75, 75, 525, 525},
    };
    for (size_t i = 0; i < 4; ++i) {
        // Phase 1 registers the boxes in record order, so the list index matches the row.
        GameEntity* e = entities()[i];
        EXPECT_EQ(e->name, "collision");
        EXPECT_EQ(e->collisionMask, rows[i].mask) << i;
        EXPECT_EQ(e->layerMask, rows[i].layerMask) << i;
        EXPECT_EQ(e->boxWidth, rows[i].w) << i;
        EXPECT_EQ(e->boxDepth, rows[i].d) << i;
        EXPECT_EQ(e->boxCentreX, rows[i].cx) << i;
        EXPECT_EQ(e->boxCentreZ, rows[i].cz) << i;
        EXPECT_EQ(e->ownedByRegistry, 1);
    }
    enableLayer(1 << 2);
    EXPECT_EQ(entities()[1]->collisionMask, 30); // the wall of layer 2 now blocks
    EXPECT_EQ(entities()[2]->collisionMask, 6);  // the floor kept its mask
    EXPECT_EQ(entities()[1]->active, 1);
    EXPECT_EQ(entities()[2]->active, 1);
    // Layer 31's entities have a negative mask: its bit enables none of them.
    enableLayer(static_cast<int>(1u << 31));
    EXPECT_EQ(entities()[3]->active, 0);
}

TEST_F(AreaTest, VariantPassIsSeededAndEnablesLayers) {
    LevelData level;
    CollisionRecord layerWall{5, 5, 1, 1, "rubble", 2};
    fill(level.collisions, {layerWall});
    Area& a = make(level);
    a.build(false, 1);
    // Find seeds on either side: the bit of layer 2 is tested at steps 2 and 34.
    auto enablesLayer2 = [](u32 seed) {
        for (int i = 0; i < 64; ++i) {
            seed = variantNext(seed);
            if (seed >= 1073741823u && i % 32 == 2) return true;
        }
        return false;
    };
    u32 on = 0, off = 0;
    bool foundOn = false, foundOff = false;
    // Stops as soon as one seed of each kind is found; the limit keeps the search finite, and the
    // assertion below reports a failed search.
    for (u32 s = 1; s < 100000 && !(foundOn && foundOff); ++s) {
        if (enablesLayer2(s) && !foundOn) on = s, foundOn = true;
        if (!enablesLayer2(s) && !foundOff) off = s, foundOff = true;
    }
    ASSERT_TRUE(foundOn && foundOff);
    // The off seed goes first, while the mask is still 0. Once the on seed has raised it to 30,
    // this check could no longer show that nothing was enabled.
    a.enableVariantLayers(off);
    EXPECT_EQ(entities()[0]->collisionMask, 0);
    a.enableVariantLayers(on);
    EXPECT_EQ(entities()[0]->collisionMask, 30);

    // Phase 4 seeds from the clock, so the manual clock fixes the visit.
    ClearRegistry();
    area.reset();
    platform::ManualClock clock(off);
    platform::setClock(&clock);
    // Phase 1 must come first, since it creates the wall that phase 4 may enable.
    make(level).build(false, 1);
    area->build(false, 4);
    EXPECT_EQ(entities()[0]->collisionMask, 0);
    ClearRegistry();
    area.reset();
    // The same clock stays installed, so changing its time is enough to give the next build a
    // different seed.
    clock.setMs(on);
    make(level).build(false, 1);
    area->build(false, 4);
    EXPECT_EQ(entities()[0]->collisionMask, 30);
    // The clock is a local variable, so it must be uninstalled before it goes out of scope.
    platform::setClock(nullptr);
}

TEST_F(AreaTest, ItemsBecomePickupsAndLevelExits) {
    LevelData level;
    // The last field is the item: -1 makes a level exit 400 wide, any other value here a pickup 30
    // wide. Tile 2, 3 becomes 150, 225, and the height is 30 although the record says 0.
    fill(level.items, {ItemRecord{2, 0, 3, -1}, ItemRecord{4, 0, 5, 3}});
    make(level).build(false, 3);
    auto items = registered<Trigger>();
    ASSERT_EQ(items.size(), 2u);
    const struct {
        int kind, item;
        float w, d, x, z;
    } rows[] = {{kTriggerLevelExit, -1, 400, 100, 150, 225}, {kTriggerPickup, 3, 30, 100, 300, 375}};
    for (size_t i = 0; i < 2; ++i) {
        Trigger* t = items[i];
        EXPECT_EQ(t->kind, rows[i].kind);
        EXPECT_EQ(t->itemId, rows[i].item);
        EXPECT_EQ(t->boxWidth, rows[i].w);
        EXPECT_EQ(t->boxDepth, rows[i].d);
        EXPECT_EQ(t->position.x, rows[i].x);
        EXPECT_EQ(t->position.y, 30.0f);
        EXPECT_EQ(t->position.z, rows[i].z);
        EXPECT_EQ(t->recyclable, 1);
        // Recyclable but not owned: a used trigger goes back to the pool, and ClearRegistry
        // forgets it instead of deleting it.
        EXPECT_EQ(t->ownedByRegistry, 0);
        EXPECT_EQ(t->triggered, 0);
    }
    // 30 pooled, 2 taken: 28 wait for drops.
    EXPECT_EQ(pooledTriggers(), 28u);
}

TEST_F(AreaTest, TriggerPoolIsTopppedUpToThirty) {
    for (int pooledBefore : {31, 12, 0}) {
        ClearRegistry();
        clearPool();
        for (int i = 0; i < pooledBefore; ++i) {
            auto* t = new Trigger(0, 30, 0);
            t->recyclable = 1;
            putInPool(t);
        }
        // An empty level takes no triggers, so the pool shows the top-up alone: 0 and 12 rise to
        // 30, and 31 stays because nothing is trimmed.
        make(LevelData{}).build(false, 3);
        EXPECT_EQ(pooledTriggers(), static_cast<size_t>(std::max(pooledBefore, 30))) << pooledBefore;
        area.reset();
    }
}

TEST_F(AreaTest, ItemsBeyondThePoolStillAppear) {
    LevelData level;
    level.items.allocate(35);
    for (u32 i = 0; i < 35; ++i) level.items[i] = ItemRecord{1.0f + static_cast<float>(i), 0, 2, 1};
    make(level).build(false, 3);
    // The pool supplies 30 triggers and the other 5 are created on the spot, which is why it ends
    // up empty.
    EXPECT_EQ(registered<Trigger>().size(), 35u);
    EXPECT_EQ(pooledTriggers(), 0u);
    EXPECT_GRID_OK();
}

TEST_F(AreaTest, PlainObjectsJoinTheRegistryAndNoPileOrIceRatWakes) {
    LevelData level;
    LevelObjectRecord plain;
    plain.x = 3;
    plain.z = 3;
    plain.kind = kEntityPlain;
    plain.name = "post";
    LevelObjectRecord alt = plain;
    alt.kind = kEntityPlainAlt;
    LevelObjectRecord nothing = plain;
    // This kind creates no object named "post", so only the plain and alternative records are
    // counted below.
    nothing.kind = 6;
    LevelObjectRecord pile = plain;
    pile.kind = kEntityGolemPile;
    LevelObjectRecord rat = plain;
    rat.kind = kEntityIceRat;
    fill(level.objects, {plain, alt, nothing, pile, rat});
    // Measured before the build, because the check is that phase 3 leaves the enemy pool as it
    // was, not that the pool is empty.
    const size_t pooledBefore = pooledEnemies();
    make(level).build(false, 3);
    int found = 0;
    for (GameEntity* e : entities()) {
        // dynamic_cast also matches derived classes, so this rules out enemies of any kind, unlike
        // the exact match in registered.
        EXPECT_EQ(dynamic_cast<AICombatCharacterEntity*>(e), nullptr) << "an enemy in play";
        if (e->name == "post") {
            ++found;
            EXPECT_EQ(e->ownedByRegistry, 1);
        }
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(pooledEnemies(), pooledBefore);
    // A completed level places no characters or props from the factory.
    ClearRegistry();
    area.reset();
    make(level).build(true, 3);
    for (GameEntity* e : entities()) EXPECT_NE(e->name, "post");
}

TEST_F(AreaTest, PlacesEntryPointsAndShops) {
    LevelData level;
    fill(level.entryPoints, {EntryPointRecord{"start", 2, 0, 3}, EntryPointRecord{"from_crypt", 4, 9, 5}});
    // The squared radius is passed on unchanged: 22500 is 150 squared, in world units.
    fill(level.shops, {ShopRecord{6, 0, 7, 22500}});
    make(level).build(false, 4);
    const struct {
        const char* name;
        float x, z;
    } cases[] = {{"from_crypt", 300, 375}, {"start", 150, 225}, {"nowhere", 150, 225}, {"", 150, 225}};
    for (const auto& c : cases) {
        // The name is read when entryPoint is called, so one build serves all the cases. An
        // unknown name gives the point at tile 2, 3, and the height is 0 even for the record that
        // says 9.
        entryPointName = c.name;
        const vec3 p = area->entryPoint();
        EXPECT_EQ(p.x, c.x) << c.name;
        EXPECT_EQ(p.y, 0.0f) << c.name;
        EXPECT_EQ(p.z, c.z) << c.name;
    }
    auto shops = registered<ShopPoint>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->squaredRadius, 22500);
    EXPECT_EQ(shops[0]->position.x, 450.0f);

    // No entry point at all: the origin.
    area.reset();
    make(LevelData{}).build(false, 4);
    const vec3 p = area->entryPoint();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(AreaTest, UnreadableLevelIsPlayedEmpty) {
    ArchiveFixture archive;
    // Five bytes are too few for a level, so this file exists but cannot be read, while
    // missing.level is not in the archive at all. Both must end as an empty level.
    archive.add("game/data/levels/cut.level", {1, 0, 0, 0, 9});
    LevelData good;
    fill(good.entryPoints, {EntryPointRecord{"start", 2, 0, 3}});
    archive.add("game/data/levels/good.level", writeLevel(good));
    archive.write();
    for (const char* path : {"game/data/levels/cut.level", "game/data/levels/missing.level"}) {
        Area a(path);
        EXPECT_EQ(a.meshCount, 0);
        EXPECT_EQ(a.levelData.entryPoints.count(), 0u) << path;
        // Running the phases shows that the build copes with a level that has no records.
        for (int phase = 1; phase <= 4; ++phase) a.build(false, phase);
    }
    // Loading a good level from the same archive shows that the empty results above come from the
    // files and not from the archive setup.
    Area a("game/data/levels/good.level");
    EXPECT_EQ(a.levelData.entryPoints.count(), 1u);
}
