// The enemies' decision work: one grid search that takes its full 200 nodes (its target is
// walled in, so it never arrives), and one registry step of 500 enemies chasing a moving
// player among 100 walls, each choosing its target, running its behaviour, taking its turn
// in the search schedule and sweeping its move. Goals: the search in 10 us or less, the
// step in 0.6 ms or less on one core (the whole busy scene's step has 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "world/ai/ai_character_controller.h"
#include "world/ai/path_grid.h"
#include "world/ai/path_search.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace {

using namespace EntityRegistery;

// A ring of blocked cells around (40, 60), and a scatter of blocked cells on the way.
void blockBenchCells() {
    resetPathGrid();
    for (int col = 37; col <= 43; ++col)
        for (int row = 57; row <= 63; ++row)
            if (col == 37 || col == 43 || row == 57 || row == 63) pathNodeAt(col, row)->blocked = 1;
    seedRandomFloat(11);
    for (int i = 0; i < 300; ++i)
        pathNodeAt(static_cast<int>(randomFloat() * kPathCols), static_cast<int>(randomFloat() * 50))->blocked = 1;
    pathNodeAt(0, 0)->blocked = 0;
}

void BM_PathSearch200Nodes(benchmark::State& state) {
    blockBenchCells();
    PathSearch search;
    const vec3 from{25, 0, 25}, to{2025, 0, 3025};
    for (auto _ : state) {
        const bool found = search.findPath(from, to, 40, 40);
        benchmark::DoNotOptimize(found);
    }
    resetPathGrid();
}
BENCHMARK(BM_PathSearch200Nodes)->Unit(benchmark::kMicrosecond);

struct ChaseScene {
    std::vector<std::unique_ptr<GameEntity>> walls;
    std::unique_ptr<PlayerCombatCharacterEntity> player;
    int step = 0;

    explicit ChaseScene(int enemies) {
        initGrid();
        ClearRegistry();
        clearPool();
        resetPathGrid();
        pathSchedule = PathSchedule{};
        seedRandomFloat(5);
        for (int i = 0; i < 100; ++i) {
            auto w = std::make_unique<GameEntity>(1, nullptr, 200 + randomFloat() * 2000, 0, 200 + randomFloat() * 3000,
                                                  kMaskWall);
            w->boxWidth = 150;
            w->boxDepth = 30;
            registerEntity(w.get());
            walls.push_back(std::move(w));
        }
        // A player without a body: it stands where the bench moves it.
        player = std::make_unique<PlayerCombatCharacterEntity>(nullptr, nullptr, 1200, 30, 1700);
        player->collisionMask = kMaskPlayerBody;
        player->team = kTeamPlayer;
        registerEntity(player.get());
        thePlayer = player.get();
        for (int i = 0; i < enemies; ++i) {
            auto* c = new AICharacterController(360, kBehaviourChaseWithLeash);
            auto* e = new AICombatCharacterEntity(c, " ", 100 + randomFloat() * 2200, 30, 100 + randomFloat() * 3200,
                                                  nullptr);
            c->attach(e);
            e->health = e->maxHealth = 50;
            e->sightRadius = 5000; // never leashed away
            e->recyclable = 1;
            registerEntity(e);
        }
    }
    ~ChaseScene() {
        thePlayer = nullptr;
        unregisterEntity(player.get());
        for (auto& w : walls) unregisterEntity(w.get());
        ClearRegistry();
        clearPool();
        resetPathGrid();
    }
    // The player walks a circle, so the enemies keep chasing.
    void movePlayer() {
        const float a = static_cast<float>(step++) * 0.01f;
        moveEntity(player.get(), {1200 + 600 * std::cos(a), 30, 1700 + 900 * std::sin(a)});
    }
};

void BM_UpdateAllChasingEnemies(benchmark::State& state) {
    ChaseScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) {
        scene.movePlayer();
        updateAll();
    }
    for (auto _ : state) {
        scene.movePlayer();
        updateAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateAllChasingEnemies)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The registry queries of that step on their own, after 100 steps of chasing: one 300 target
// query around each of the 500 enemies (Arg 0), or one sweep of each toward a point 10 away
// (Arg 1). The step makes one target query and one to four sweeps per enemy.
void BM_QueriesOfChasingEnemies(benchmark::State& state) {
    ChaseScene scene(500);
    for (int i = 0; i < 100; ++i) {
        scene.movePlayer();
        updateAll();
    }
    std::vector<GameEntity*> enemies;
    for (GameEntity* e : entities())
        if (dynamic_cast<AICombatCharacterEntity*>(e)) enemies.push_back(e);
    for (auto _ : state) {
        for (GameEntity* e : enemies) {
            if (state.range(0) == 0) {
                SegmentQueryResult result;
                GameEntity* touched[kTouchedCount] = {};
                radiusQuery(e->position, 300, touched, e, kMaskPlayerBody, &result);
                benchmark::DoNotOptimize(result.count);
            } else {
                vec3 n{1, 1, 1};
                const vec3 p = sweepMove(kMaskBlocksEnemies | kMaskEnemyBody, e,
                                         vec3{e->position.x + 7, e->position.y, e->position.z + 7}, &n);
                benchmark::DoNotOptimize(p);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(enemies.size()));
}
BENCHMARK(BM_QueriesOfChasingEnemies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
