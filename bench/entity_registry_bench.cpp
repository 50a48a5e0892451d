// One 16 ms step of the world's entity work on the grid: every entity updated by the
// registry, enemies sweeping toward a point and moving, shots asking for the nearest hit
// ahead and flying on, among a field of walls. Goal: 500 enemies and 200 shots in under 1 ms.
// The busy scene adds 100 live emitters of the demo's effects (from data.bin, cycling
// through fire, portal, snow, smoke and hit flashes; finished bursts are started again)
// updated by a game context's particle pool after the registry, as the game steps: the whole
// step at most 1 ms, reported beside its two parts measured alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/core/random.h"
#include "world/entity/entity_registery.h"
#include "world/particles/particle_info_cache.h"
#include "world/particles/particle_pool.h"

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
BENCHMARK(BM_StepFiveHundredEnemiesTwoHundredShots)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The demo's effects and the image they are drawn with.
constexpr const char* kEffects[] = {
    "game/data/particles/fire.psi",  "game/data/particles/portal.psi",    "game/data/particles/snow.psi",
    "game/data/particles/smoke.psi", "game/data/particles/spawn_hit.psi",
};
constexpr const char* kEffectTexture = "game/data/images/particles/particle";

// A game context's pool kept at 100 live emitters spread over the world, registered with the
// registry as their spawners do. Emitters are deleted here unless the registry's recycling
// pool holds them (it deletes those itself).
struct BusyEffects {
    ParticlePool pool{20.0f};
    std::set<HGE::hgeParticleSystem*> made;
    int next = 0;

    BusyEffects() {
        setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
        refill();
        // Let the endless ones grow to their usual crowd.
        for (int i = 0; i < 400; ++i) step();
    }
    ~BusyEffects() {
        ClearRegistry();
        const auto& pooled = EntityRegistery::pooled(typeid(HGE::hgeParticleSystem));
        for (HGE::hgeParticleSystem* e : made)
            if (std::find(pooled.begin(), pooled.end(), e) == pooled.end()) delete e;
        clearPool();
        ParticleInfoCache::clear();
    }
    // Starts effects until 100 are live, the way shots and enemies keep starting them.
    void refill() {
        while (pool.count < ParticlePool::kMaxSystems) {
            const int k = next++;
            HGE::hgeParticleSystem* e =
                pool.spawn(500.0f + static_cast<float>(k % 40) * 100.0f, 30.0f,
                           500.0f + static_cast<float>(k % 37) * 100.0f, kEffects[k % 5], kEffectTexture);
            if (!e) break;
            made.insert(e);
            registerEntity(e);
        }
    }
    void step() {
        pool.update(0.01f);
        refill();
    }
    int particles() const {
        int n = 0;
        for (int i = 0; i < pool.count; ++i) n += pool.systems[i]->particlesAlive;
        return n;
    }
};

// The parts of the busy step alone: 100 effects in a pool (the registry holds them only).
void BM_BusySceneEffectsOnly(benchmark::State& state) {
    initGrid();
    ClearRegistry();
    BusyEffects effects;
    long particles = 0;
    for (auto _ : state) {
        updateAll();
        effects.step();
        particles += effects.particles();
    }
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(particles) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BusySceneEffectsOnly)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The goal case: 500 enemies, 200 shots and 100 effects, one step plus the frame's draw sort.
void BM_BusySceneStep(benchmark::State& state) {
    World world(500, 200);
    BusyEffects effects;
    long particles = 0;
    for (auto _ : state) {
        updateAll();
        effects.step();
        sortForDraw();
        particles += effects.particles();
    }
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(particles) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BusySceneStep)->Repetitions(5)->Unit(benchmark::kMicrosecond);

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
