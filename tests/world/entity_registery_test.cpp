/*
 * Exercises the entity registry: the flat list, the cell grid kept alongside it, the pass that
 * updates and retires entities, the recycling pool and the draw order. An entity sits in the list
 * and in the cells its box touches, so several tests change one and then check that the two still
 * agree. List, grid and pool are shared state behind free functions, and the pool outlives
 * ClearRegistry. Tests that register stack entities therefore get them out of the list before
 * returning.
 */
#include <gtest/gtest.h>

#include "tests/world/registry_fixture.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"
#include "world/player/player_combat_character_entity.h"

using namespace EntityRegistery;

namespace {

// An entity that finishes on request and can register another entity from its update.
struct Scripted : GameEntity {
    bool finished = false;
    int updates = 0;
    GameEntity* registerOnUpdate = nullptr;
    SpawnPoint* spawnedBy = nullptr;
    bool* deleted = nullptr;
    // The pointer is optional, so only tests that watch for deletion need to set it.
    ~Scripted() override {
        if (deleted) *deleted = true;
    }
    bool isFinished() override { return finished; }
    SpawnPoint* getSpawnPoint() override { return spawnedBy; }
    void update() override {
        ++updates;
        if (registerOnUpdate) {
            // Registering from inside update makes the list grow while updateAll is still walking
            // it. The pointer is cleared afterwards, so later updates do not register the same
            // entity again.
            registerEntity(registerOnUpdate);
            registerOnUpdate = nullptr;
        }
    }
};

// Stands in for the enemy class: pooled by its own exact type, with an enemy type.
struct PoolEnemy : GameEntity {
    explicit PoolEnemy(int t) : enemyType(t) {}
    // In the pool test a type of 0 marks a blank, which is taken when no entry has the wanted
    // type.
    int enemyType;
};

} // namespace

// Cells are 100 units wide with 100 to a row, so the index is column + 100 * row: x 100, z 250 is
// column 1, row 2, giving 201. The 1e30f case matters because converting a float that large to int
// is undefined, so the limit has to apply before the conversion.
TEST(CellIndex, MirrorsNegativesAndClampsBeyondTheGrid) {
    struct Case {
        float x, z;
        int expected;
    } cases[] = {
        {-150, 20, 1},                          // the mirror image of x = 150
        {150, 20, 1},         {10050, 50, 100}, // the column overflows into the next row
        {10001, 10001, 9999}, {1e30f, -1e30f, 9999}, {0, 0, 0}, {99.9f, 99.9f, 0}, {100, 250, 201},
    };
    for (const Case& c : cases) EXPECT_EQ(cellIndex(vec3{c.x, 0, c.z}), c.expected) << c.x << ", " << c.z;
}

TEST_F(RegistryTest, BoxAcrossTwoColumnsAndRowsSitsInFourCells) {
    GameEntity* e = add(200, 300, 40, 40); // spans x 180..220, z 280..320
    EXPECT_GRID_OK();
    // x 180..220 covers columns 1 and 2, z 280..320 covers rows 2 and 3; column 1 of row 2 is cell
    // 201.
    for (int index : {201, 202, 301, 302}) {
        GridContainer* c = cell(index);
        ASSERT_EQ(c->size(), 1u) << index;
        EXPECT_EQ((*c)[0], e);
        EXPECT_EQ(c->count, 1);
    }
    EXPECT_EQ(cell(203)->size(), 0u);
    unregisterEntity(e);
    for (int index : {201, 202, 301, 302}) EXPECT_EQ(cell(index)->count, 0) << index;
    EXPECT_TRUE(entities().empty());
}

TEST_F(RegistryTest, RegisteringTwiceKeepsOneEntryEverywhere) {
    GameEntity* e = add(150, 150);
    registerEntity(e);
    EXPECT_EQ(entities().size(), 1u);
    EXPECT_EQ(cell(101)->size(), 1u);
    EXPECT_GRID_OK();
}

TEST_F(RegistryTest, PositionAndBoxChangesKeepTheGridInStep) {
    GameEntity* e = add(150, 150);
    GameEntity* other = add(160, 160);

    moveEntity(e, vec3{950, 0, 450}); // far away: new cells
    EXPECT_GRID_OK();
    EXPECT_EQ(cell(101)->size(), 1u);
    // x 950 is column 9 and z 450 is row 4, hence 409. The one entity still in cell 101 is the
    // other one.
    EXPECT_EQ(cell(409)->size(), 1u);

    moveEntity(e, vec3{955, 0, 455}); // same cells: the grid is left alone
    EXPECT_GRID_OK();
    EXPECT_EQ(e->boxCentreX, 955.0f);

    setEntityBox(e, 300, 300); // grows over nine cells
    EXPECT_GRID_OK();
    setEntityBox(e, 0, 0); // a point box while registered
    EXPECT_GRID_OK();

    // A teleport written straight into the fields, then re-filed: the old cells are left
    // exactly, though the box that put it there is gone.
    e->position = vec3{5000, 0, 5000};
    e->boxWidth = 250;
    refileEntity(e);
    EXPECT_GRID_OK();

    // Removal uses the cells it was filed under, not its current box.
    e->position = vec3{20, 0, 20};
    unregisterEntity(e);
    EXPECT_GRID_OK();
    // Scans the whole grid, because a pointer left behind could be in any cell the entity covered
    // during the earlier moves.
    for (int i = 0; i < kCellCount; ++i)
        for (GameEntity* held : *cell(i)) EXPECT_EQ(held, other) << i;
}

TEST_F(RegistryTest, UpdateRefilesAnEntityThatMovedItselfDirectly) {
    struct Walker : GameEntity {
        void update() override {
            // Writes the fields without calling moveEntity, so updateAll itself has to notice the
            // change. The centre goes from 50 to 300, 550, 800, 1050 and 1300, which puts it in a
            // new column at each step.
            position.x += 250;
            boxCentreX = position.x;
        }
    };
    Walker w;
    w.placeAt(vec3{50, 0, 50});
    registerEntity(&w);
    for (int step = 0; step < 5; ++step) {
        updateAll();
        EXPECT_GRID_OK();
    }
    // The walker lives on the stack, so the registry must let go of it before the test returns.
    unregisterEntity(&w);
}

TEST_F(RegistryTest, UpdateAllRetiresConsecutiveFinishedEntitiesAndUpdatesNewcomers) {
    Scripted a, b, c, d, late;
    b.finished = true;
    c.finished = true;
    c.recyclable = 1;
    a.registerOnUpdate = &late;
    // b and c are neighbours on purpose: when b is removed, c takes its place in the list, and a
    // pass that then stepped forward would miss c.
    for (Scripted* e : {&a, &b, &c, &d}) registerEntity(e);

    updateAll();
    EXPECT_GRID_OK();
    ASSERT_EQ(entities().size(), 3u);
    EXPECT_EQ(entities()[0], &a);
    EXPECT_EQ(entities()[1], &d);
    EXPECT_EQ(entities()[2], &late);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(d.updates, 1);
    EXPECT_EQ(late.updates, 1); // registered during the pass, updated in it
    EXPECT_EQ(b.updates, 0);
    // Only the recyclable one is pooled; the other is forgotten, not deleted.
    ASSERT_EQ(pooled(typeid(Scripted)).size(), 1u);
    EXPECT_EQ(pooled(typeid(Scripted))[0], &c);
    EXPECT_EQ(takeFromPool(typeid(Scripted)), &c);
    EXPECT_EQ(takeFromPool(typeid(Scripted)), nullptr);
    // a, d and late are still listed and are about to go out of scope. None is marked as owned, so
    // clearing forgets them without deleting them.
    ClearRegistry();
}

TEST_F(RegistryTest, FinishedEnemyTellsItsSpawnPointFirst) {
    SpawnPoint sp;
    sp.aliveCount = 3;
    sp.spawnInterval = 40;
    Scripted enemy;
    enemy.spawnedBy = &sp;
    enemy.finished = true;
    enemy.setActive(true);
    registerEntity(&enemy);
    updateAll();
    // Retiring the enemy lowers the count from 3 to 2 and restarts the timer from spawnInterval,
    // so the spawn point can replace it.
    EXPECT_EQ(sp.aliveCount, 2);
    EXPECT_EQ(sp.spawnTimer, 40);
    EXPECT_EQ(enemy.active, 0);
    EXPECT_TRUE(entities().empty());
}

TEST_F(RegistryTest, TakeEnemyFromPoolPrefersTheTypeThenABlank) {
    struct Case {
        std::vector<int> pool;
        int wanted;
        int takenIndex;
    } cases[] = {
        {{1, 0, 3, 0}, 3, 2},
        {{1, 0, 2, 0}, 3, 3}, // the last blank
        {{1, 2}, 3, 1},       // neither: the last entry
        {{3, 1, 3}, 3, 2},    // searched from the end
    };
    for (const Case& c : cases) {
        std::vector<PoolEnemy*> made;
        for (int t : c.pool) {
            made.push_back(new PoolEnemy(t));
            putInPool(made.back());
        }
        PoolEnemy* taken = takeEnemyFromPool<PoolEnemy>(c.wanted);
        EXPECT_EQ(taken, made[static_cast<size_t>(c.takenIndex)]);
        EXPECT_EQ(pooled(typeid(PoolEnemy)).size(), c.pool.size() - 1);
        // Taking an entry hands it to the caller, so the test deletes it; clearPool then empties
        // the rest, so the next case starts with its own entries only.
        delete taken;
        clearPool();
    }
    // With an empty pool there is no last entry to fall back on, so the result is null.
    EXPECT_EQ(takeEnemyFromPool<PoolEnemy>(1), nullptr);
}

TEST_F(RegistryTest, PoolIsKeyedByExactType) {
    struct Derived : Scripted {};
    auto* base = new Scripted;
    auto* derived = new Derived;
    putInPool(base);
    putInPool(derived);
    EXPECT_EQ(takeFromPool(typeid(Scripted)), base);
    // The Derived entry is still waiting here, but it does not count as a Scripted even though it
    // inherits from it.
    EXPECT_EQ(takeFromPool(typeid(Scripted)), nullptr);
    EXPECT_EQ(takeFromPool(typeid(Derived)), derived);
    delete base;
    delete derived;
}

TEST_F(RegistryTest, ClearRegistryDeletesOnlyThePlayerAndOwnedEntities) {
    bool playerDeleted = false, ownedDeleted = false, otherDeleted = false;
    // The player is the one entity the registry deletes without owning it.
    struct Player : PlayerCombatCharacterEntity {
        Player() : PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0) {}
        // Unlike Scripted, this destructor writes without a null check, so the pointer must be set
        // before the player is deleted.
        ~Player() override { *deleted = true; }
        bool* deleted = nullptr;
    };
    auto* player = new Player;
    player->deleted = &playerDeleted;
    auto* ownedOne = new Scripted;
    ownedOne->deleted = &ownedDeleted;
    ownedOne->ownedByRegistry = 1;
    Scripted other;
    other.deleted = &otherDeleted;
    thePlayer = player;
    for (GameEntity* e :
         {static_cast<GameEntity*>(player), static_cast<GameEntity*>(ownedOne), static_cast<GameEntity*>(&other)})
        registerEntity(e);

    EXPECT_TRUE(ClearRegistry());
    EXPECT_TRUE(playerDeleted);
    EXPECT_TRUE(ownedDeleted);
    EXPECT_FALSE(otherDeleted);
    // The global is reset along with the deletion, so nothing is left pointing at the dead player.
    EXPECT_EQ(thePlayer, nullptr);
    EXPECT_TRUE(entities().empty());
    EXPECT_FALSE(other.inRegistry);
    other.deleted = nullptr;
}

TEST_F(RegistryTest, PoolSurvivesClearRegistry) {
    auto* e = new Scripted;
    putInPool(e);
    ClearRegistry();
    EXPECT_EQ(pooled(typeid(Scripted)).size(), 1u);
    clearPool();
    EXPECT_TRUE(pooled(typeid(Scripted)).empty());
}

TEST_F(RegistryTest, FindByNameReturnsTheFirstInListOrder) {
    GameEntity* a = add(10, 10);
    GameEntity* b = add(20, 20);
    a->name = "golem";
    b->name = "golem";
    EXPECT_EQ(findByName("golem"), a);
    EXPECT_EQ(findByName("Golem"), nullptr);
}

TEST_F(RegistryTest, DrawVisitsLayersInOrderNearestFirst) {
    // Static because a member function of a local struct cannot use the enclosing function's
    // automatic variables. It keeps its contents between runs, hence the clear.
    static std::vector<int> order;
    order.clear();
    struct Tagged : GameEntity {
        int tag;
        Tagged(int t, float x, int l) : tag(t) {
            placeAt(vec3{x, 0, 0});
            layer = l;
        }
        void draw() override { order.push_back(tag); }
    };
    Tagged far0(1, 900, 0), near0(2, 100, 0), near3(3, 50, 3), mid4(4, 500, 4), mid0(5, 500, 0);
    for (GameEntity* e : std::initializer_list<GameEntity*>{&far0, &near3, &mid4, &near0, &mid0}) registerEntity(e);
    sortForDraw();
    drawLayers();
    // Layer 0 comes first, by x: 100, 500, 900 (tags 2, 5, 1). Tag 3 has the smallest x of all,
    // 50, but waits for layer 3.
    EXPECT_EQ(order, (std::vector<int>{2, 5, 1, 3, 4}));
    EXPECT_GRID_OK();
    ClearRegistry();
}
