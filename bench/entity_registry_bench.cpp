// One 16 ms step of the world's entity work on the grid: every entity updated by the
// registry, enemies sweeping toward a point and moving, shots asking for the nearest hit
// ahead and flying on, among a field of walls. Goal: 500 enemies and 200 shots in under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "world/entity/entity_registery.h"

namespace {

using namespace EntityRegistery;

// Walks toward a target as an enemy does: a sweep with the enemy mask, then the move.
struct Walker : GameEntity {
    vec3 target{};
    Walker() {
        collisionMask = kMaskEnemyBody;
        team = kTeamEnemy;
    }
    void update() override {
        vec3 dir = vec3Sub(target, position);
        if (vec3LengthSq(dir) < 400.0f) {
            target = vec3{500.0f + randomFloat() * 4000.0f, 0, 500.0f + randomFloat() * 4000.0f};
            return;
        }
        vec3Normalize(dir);
        const vec3 next = vec3Add(position, vec3Scale(dir, 4.0f));
        vec3 normal{};
        moveEntity(this, sweepMove(kMaskBlocksEnemies, this, next, &normal));
    }
};

// Flies straight as a shot does: the nearest hit between here and the next point.
struct Shot : GameEntity {
    vec3 velocity{};
    Shot() {
        boxWidth = boxDepth = 4;
        collisionMask = 0;
    }
    void update() override {
        const vec3 next = vec3Add(position, velocity);
        SegmentQueryResult hits;
        GameEntity* touched[kTouchedCount] = {};
        segmentQuery(position, next, &hits, touched, this, kMaskEnemyBody | kMaskWall, false);
        if (hits.hits[0] || next.x < 100 || next.x > 4900 || next.z < 100 || next.z > 4900) {
            velocity = vec3Scale(velocity, -1.0f); // bounce back instead of retiring
            return;
        }
        moveEntity(this, next);
    }
};

struct World {
    std::vector<std::unique_ptr<GameEntity>> owned;

    World(int enemies, int shots) {
        initGrid();
        ClearRegistry();
        seedRandomFloat(7);
        for (int i = 0; i < 200; ++i) {
            auto wall = std::make_unique<GameEntity>(1, nullptr, 300.0f + randomFloat() * 4400.0f, 0.0f,
                300.0f + randomFloat() * 4400.0f, kMaskWall);
            wall->boxWidth = 150;
            wall->boxDepth = 30;
            add(std::move(wall));
        }
        for (int i = 0; i < enemies; ++i) {
            auto w = std::make_unique<Walker>();
            w->placeAt(vec3{500.0f + randomFloat() * 4000.0f, 30, 500.0f + randomFloat() * 4000.0f});
            w->target = w->position;
            add(std::move(w));
        }
        for (int i = 0; i < shots; ++i) {
            auto s = std::make_unique<Shot>();
            s->placeAt(vec3{500.0f + randomFloat() * 4000.0f, 30, 500.0f + randomFloat() * 4000.0f});
            s->velocity = vec3{randomFloat() * 30.0f - 15.0f, 0, randomFloat() * 30.0f - 15.0f};
            add(std::move(s));
        }
    }
    ~World() { ClearRegistry(); }

    void add(std::unique_ptr<GameEntity> e) {
        registerEntity(e.get());
        owned.push_back(std::move(e));
    }
};

void BM_UpdateAllMovingEnemies(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) updateAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateAllMovingEnemies)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UpdateAllShots(benchmark::State& state) {
    World world(0, static_cast<int>(state.range(0)));
    for (auto _ : state) updateAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateAllShots)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The goal case: 500 enemies and 200 shots, one step plus the frame's draw sort.
void BM_StepFiveHundredEnemiesTwoHundredShots(benchmark::State& state) {
    World world(500, 200);
    for (auto _ : state) {
        updateAll();
        sortForDraw();
    }
}
BENCHMARK(BM_StepFiveHundredEnemiesTwoHundredShots)->Unit(benchmark::kMicrosecond);

void BM_RadiusQuery300(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), 0);
    vec3 c{2500, 0, 2500};
    for (auto _ : state) {
        SegmentQueryResult r;
        radiusQuery(c, 300, nullptr, nullptr, kMaskEnemyBody, &r);
        benchmark::DoNotOptimize(r.count);
    }
}
BENCHMARK(BM_RadiusQuery300)->Arg(100)->Arg(500)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
