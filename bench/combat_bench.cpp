// Combat in a busy level. BM_ShotsUpdate: 200 player shots in flight among 500 enemy bodies
// and 100 walls; one iteration is one registry step (every shot flies, queries the grid,
// hits, stops or passes) plus the relaunch of the shots that finished, from the recycling
// pool, so 200 stay in flight: the goal is at most 0.2 ms. BM_IceBeamShot: one ice-beam
// shot (its tracer stepped up to ten times, the segments rebuilt) among 100 enemies: the
// goal is under 0.1 ms. Both make textured sprites, so they need an X display for the GL
// context and are left out without one. No level is current, so hits start no effects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SFML/Window.hpp>

#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "world/combat/combat_character_entity.h"
#include "world/combat/ice_beam_weapon_entity.h"
#include "world/combat/ice_projectile.h"
#include "world/combat/machinegun_weapon_entity.h"
#include "world/combat/projectile.h"
#include "world/entity/entity_registery.h"

namespace {

sf::Window* window = nullptr;

// The level: enemy bodies that never die and walls, scattered over 3000 x 3000 units.
struct Level {
    std::vector<std::unique_ptr<GameEntity>> things;

    Level(int enemies, int walls) {
        EntityRegistery::initGrid();
        srand15(7);
        auto at = [] { return 500.0f + 3000.0f * static_cast<float>(rand15()) / kRand15Max; };
        for (int i = 0; i < enemies; ++i) {
            auto e = std::make_unique<GameEntity>(1000000000, nullptr, at(), 0.0f, at(), kMaskEnemyBody);
            e->team = kTeamEnemy;
            EntityRegistery::registerEntity(e.get());
            things.push_back(std::move(e));
        }
        for (int i = 0; i < walls; ++i) {
            auto w = std::make_unique<GameEntity>(1000000000, nullptr, at(), 0.0f, at(), kMaskWall);
            w->boxWidth = 200;
            w->boxDepth = 40;
            EntityRegistery::registerEntity(w.get());
            things.push_back(std::move(w));
        }
    }
    ~Level() {
        // Shots go to the pool, the level's own entities are only forgotten.
        std::vector<GameEntity*> all = EntityRegistery::entities();
        for (GameEntity* e : all) {
            EntityRegistery::unregisterEntity(e);
            if (e->recyclable) EntityRegistery::putInPool(e);
        }
        EntityRegistery::clearPool();
    }
};

void BM_ShotsUpdate(benchmark::State& state) {
    if (!window) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    Level level(500, 100);
    CombatCharacterEntity owner(nullptr, nullptr, 2000, 0, 2000);
    owner.team = kTeamPlayer;
    MachinegunWeaponEntity gun(0, 0, 0, 100);
    auto launchOne = [&] {
        const float a = randomFloat() * 2.0f * kPi;
        const vec3 d{std::cos(a), 0.0f, std::sin(a)};
        const vec3 from{500.0f + 3000.0f * randomFloat(), 30.0f, 500.0f + 3000.0f * randomFloat()};
        Projectile* p = ProjectileWeaponEntity::takeProjectile<Projectile>(d, weapon_images::kGunBullet);
        gun.launch(p, weapon_images::kGunBullet, from, d, &owner, 0);
        EntityRegistery::registerEntity(p);
    };
    seedRandomFloat(99);
    for (int i = 0; i < 200; ++i) launchOne();
    const size_t levelSize = level.things.size();
    long hits = 0;
    for (auto _ : state) {
        EntityRegistery::updateAll();
        // Every shot that stopped or ran out is launched again from the pool.
        const size_t inFlight = EntityRegistery::entities().size() - levelSize;
        hits += static_cast<long>(200 - inFlight);
        for (size_t i = inFlight; i < 200; ++i) launchOne();
    }
    state.counters["relaunched/step"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

void BM_IceBeamShot(benchmark::State& state) {
    if (!window) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    Level level(100, 0);
    CombatCharacterEntity owner(nullptr, nullptr, 2000, 0, 2000);
    owner.team = kTeamPlayer;
    IceBeamWeaponEntity ice(0, 0, 0, 30);
    ice.ammo = -1;
    seedRandomFloat(5);
    long segments = 0;
    for (auto _ : state) {
        const float a = randomFloat() * 2.0f * kPi;
        ice.fire({2000, 30, 2000}, {std::cos(a), 0.0f, std::sin(a)}, &owner, 8);
        segments += ice.segmentCount;
        // The frame's draw would start the count again; the tracer goes back to the pool.
        ice.segmentCount = 0;
        GameEntity* tracer = EntityRegistery::entities().back();
        EntityRegistery::unregisterEntity(tracer);
        EntityRegistery::putInPool(tracer);
    }
    state.counters["segments/shot"] =
        benchmark::Counter(static_cast<double>(segments) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_ShotsUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IceBeamShot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* display = std::getenv("DISPLAY");
    if (display && display[0]) {
        window = new sf::Window(sf::VideoMode(1024, 768), "Dravolin combat bench", sf::Style::None,
                                sf::ContextSettings(24, 8, 0));
        window->setVisible(false);
        window->setActive(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (window) shutdownTextures();
    // The window stays: closing the last context unloads the GL driver mid-exit.
    return 0;
}
