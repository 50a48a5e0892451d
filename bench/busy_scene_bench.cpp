// The busiest demo level in play, stepped through the real game object and context manager
// over the packed data.bin: the survival arena (four spawn graves that release enemies from
// the start) after a minute of play, so its enemies, shots, pickups and effects are out.
//   BM_BusyLevelStep: one 16 ms logic step (goal: at most 1 ms).
//   BM_BusyLevelFrame: one frame drawn under llvmpipe at 1024 x 768, finished (goal: 8 ms).
//   BM_YardGroundPasses/0 and /1: the yard's three ground passes with its Fence merged into
//   the atlas (campaign) and unmerged (survival), finished.
// The player is kept alive so the level keeps running. Needs an X display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SFML/OpenGL.hpp>
#include <SFML/Window.hpp>

#include "engine/assets/archive.h"
#include "engine/core/loop_state.h"
#include "engine/platform/clock.h"
#include "engine/render/static_geometry.h"
#include "engine/render/texture.h"
#include "flow/game/context_manager.h"
#include "flow/game/game.h"
#include "flow/game/game_context.h"
#include "save/settings.h"
#include "world/entity/entity_registery.h"
#include "world/level/area.h"
#include "world/player/player_combat_character_entity.h"

namespace {

sf::Window* window = nullptr;
platform::ManualClock benchClock{30000};
qor::Game* game = nullptr;

void keepPlayerAlive() {
    if (thePlayer) thePlayer->health = thePlayer->maxHealth;
}

void step() {
    benchClock.advanceMs(16);
    keepPlayerAlive();
    game->update();
}

// The game in the arena after `warmSteps` steps of play; null without a display.
bool startArena(int warmSteps) {
    if (game) return true;
    if (!window) return false;
    window->setActive(true);
    platform::setClock(&benchClock);
    loadSettings();
    appActive = 1;
    game = new qor::Game();
    theGame = game;
    game->initGL();
    for (int i = 0; i < 3000 && (!contextManager || contextManager->switching); ++i) step();
    contextManager->contextMode = kContextModeSurvival;
    contextManager->current->setNextIndex(2);
    contextManager->current->changeState(kContextFinished);
    step();
    for (int i = 0; i < 3000 && contextManager->switching; ++i) step();
    // Out of the start screen as the Unpause action leaves it.
    contextManager->paused = false;
    contextManager->current->resume();
    for (int i = 0; i < warmSteps; ++i) step();
    return true;
}

void BM_BusyLevelStep(benchmark::State& state) {
    if (!startArena(3750)) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    for (auto _ : state) step();
    int enemies = 0;
    for (GameEntity* e : EntityRegistery::entities()) enemies += e->isEnemy() && e->health > 0.0f;
    state.counters["entities"] = static_cast<double>(EntityRegistery::entities().size());
    state.counters["live enemies"] = enemies;
    state.counters["running"] = contextManager->current->state == kContextRunning && !contextManager->paused;
}

void BM_BusyLevelFrame(benchmark::State& state) {
    if (!startArena(3750)) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game->draw(sf::FloatRect(0, 0, 1024, 768));
        glFinish();
    }
}

void BM_YardGroundPasses(benchmark::State& state) {
    if (!startArena(0)) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    AreaBuildSettings s;
    s.mode = static_cast<int>(state.range(0));
    Area area("game/data/levels/yard.level", s);
    area.build(false, 0);
    const u64 before = StaticGeometry::drawCallCount();
    u64 frames = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        area.drawBaseMeshes();
        area.drawOverlayMeshes();
        area.drawTopMeshes();
        glFinish();
        ++frames;
    }
    state.counters["draws/frame"] =
        static_cast<double>(StaticGeometry::drawCallCount() - before) / static_cast<double>(frames ? frames : 1);
}

BENCHMARK(BM_BusyLevelStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YardGroundPasses)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string saves = (std::filesystem::temp_directory_path() / "dvbench-XXXXXX").string();
    if (mkdtemp(saves.data())) setenv("XDG_DATA_HOME", saves.c_str(), 1);
    setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
    const char* display = std::getenv("DISPLAY");
    if (display && display[0]) {
        // One llvmpipe rasteriser thread unless the caller chose: the measure is one core.
        setenv("LP_NUM_THREADS", "0", 0);
        window = new sf::Window(sf::VideoMode(1024, 768), "Dravolin busy scene bench", sf::Style::None,
                                sf::ContextSettings(24, 8, 0));
        window->setVisible(false);
    }
    benchmark::RunSpecifiedBenchmarks();
    delete game;
    theGame = nullptr;
    platform::setClock(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    // The window stays: closing the last context unloads the GL driver mid-exit.
    return 0;
}
