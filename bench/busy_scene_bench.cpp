// The busiest demo level in play, stepped through the real game object and context manager
// over the packed data.bin: the survival arena (four spawn graves that release enemies from
// the start) after a minute of play, then crowded to 500 chasing zombies, 200 enemy shots in
// flight and 100 live effect emitters, with the player walking and firing from input posted
// as the shell posts it (the move keys pressed and released, the held button's
// "onMouseDown" at every step). Crowds thinned by the step are topped up between timed steps.
//   BM_BusyLevelStep: one 16 ms logic step (goal: at most 1 ms) and the resident memory,
//   with, for each switch of the way into the arena before it (the title, the menus, the
//   arena, and in the arena the menus and the arena again), its longest single step (goal:
//   16 ms) and the number of steps it took.
//   BM_BusyLevelFrame: one frame drawn under llvmpipe at 1024 x 768, finished (goal: 8 ms).
//   BM_YardGroundPasses/0 and /1: the yard's three ground passes with its Fence merged into
//   the atlas (campaign) and unmerged (survival), finished.
// The player is kept alive so the level keeps running. Needs an X display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SFML/OpenGL.hpp>
#include <SFML/Window.hpp>

#include "engine/assets/archive.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/loop_state.h"
#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/render/static_geometry.h"
#include "engine/render/texture.h"
#include "flow/game/context_manager.h"
#include "flow/game/game.h"
#include "flow/game/game_context.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_functor.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "world/combat/projectile.h"
#include "world/combat/projectile_weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/level/area.h"
#include "world/level/entity_factory.h"
#include "world/particles/particle_pool.h"
#include "world/player/player_combat_character_entity.h"

namespace {

sf::Window* window = nullptr;
platform::ManualClock benchClock{30000};
qor::Game* game = nullptr;

void keepPlayerAlive() {
    if (thePlayer) thePlayer->health = thePlayer->maxHealth;
}

// The input of a player walking in a slow square and firing at a point ahead, posted the way
// the shell posts window events: keys through pressKey / releaseKey, the held button as
// "onMouseDown" at every pass.
int inputStep = 0;
void postInput() {
    static const char* const moves[] = {kSettingMoveUp, kSettingMoveRight, kSettingMoveDown, kSettingMoveLeft};
    const int leg = (inputStep / 90) % 4;
    if (inputStep % 90 == 0) {
        releaseKey(settingValue(moves[(leg + 3) % 4]));
        pressKey(settingValue(moves[leg]));
    }
    static const float ahead[4][2] = {{0, -150}, {200, 0}, {0, 150}, {-200, 0}};
    const float aim[2] = {512.0f + ahead[leg][0], 384.0f + ahead[leg][1]};
    game->onEvent("onMouseDown", aim);
    ++inputStep;
}

// One update as the shell runs it; the busy scene keeps its player alive.
void update() {
    benchClock.advanceMs(16);
    game->update();
}

void step() {
    keepPlayerAlive();
    update();
}

// One switch of the walk into the arena: its name, the updates it took and its longest one.
struct SwitchRecord {
    const char* name;
    int steps = 0;
    double longestMs = 0;
};
std::vector<SwitchRecord> switches;

void drawFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game->draw(sf::FloatRect(0, 0, 1024, 768));
    glFinish();
}

// Steps until `done` holds (at most 3000 steps), recording them as the switch `name`. The
// steps keep the main loop's pace: each starts 16 ms after the one before (or at once when
// that one took longer), and the time between them goes to drawing frames, as the loop does.
template <class Done>
void timedSwitch(const char* name, Done done) {
    using Clock = std::chrono::steady_clock;
    SwitchRecord r{name};
    while (r.steps < 3000 && (r.steps == 0 || !done())) {
        const auto t0 = Clock::now();
        update();
        const std::chrono::duration<double, std::milli> took = Clock::now() - t0;
        r.longestMs = std::max(r.longestMs, took.count());
        ++r.steps;
        while (Clock::now() - t0 < std::chrono::milliseconds(16)) drawFrame();
    }
    switches.push_back(r);
}

// The menu context on show: the current one, or the level's in-game menu.
qor::MenuContext* shownMenus() {
    qor::Context* current = contextManager->current;
    if (auto* menus = dynamic_cast<qor::MenuContext*>(current)) return menus;
    if (auto* level = dynamic_cast<qor::GameContext*>(current)) return level->inGameMenu;
    return nullptr;
}

// Runs the action `name` of the menu on show, as its button does.
void runMenuAction(const char* name) {
    qor::MenuContext* menus = shownMenus();
    if (!menus || !menus->xmlMenu_) return;
    if (MenuFunctor* f = menus->xmlMenu_->findAction(name)) (*f)(nullptr, 0, 0);
}

// The manager done switching and the menu `name` built and on show.
bool menuOnShow(const char* name) {
    if (!contextManager || contextManager->switching) return false;
    qor::MenuContext* menus = shownMenus();
    return menus && menus->xmlMenu_ && menus->currentMenuName == name && !menus->menuChangePending;
}

// A level is in when its start screen is built.
bool levelOnShow() { return menuOnShow("ingame_start_screen"); }

// The game from its start into the arena the way a player goes, each switch timed step by
// step: the title (the splash menu, built from nothing), the main and survival menus, the
// arena (from the menu context), then inside it the pause menu, the main and survival menus,
// and the arena again (the old arena unloads while the new one loads).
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
    // The loop's first pass runs no step: the first one comes 16 ms later.
    const auto firstPass = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - firstPass < std::chrono::milliseconds(16)) drawFrame();
    timedSwitch("title", [] { return menuOnShow("splash_screen"); });
    for (const char* in : {"", " in the arena"}) {
        const bool inArena = in[0] != 0;
        if (inArena) {
            game->openInGameMenu();
            timedSwitch("pause menu", [] { return menuOnShow("in_game_menu"); });
        }
        runMenuAction("MainMenu");
        timedSwitch(inArena ? "main menu in the arena" : "main menu", [] { return menuOnShow("main_menu"); });
        runMenuAction("SurvivalMenu");
        timedSwitch(inArena ? "survival menu in the arena" : "survival menu",
                    [] { return menuOnShow("survival_menu"); });
        // The arena's button: survival play, then its arena.
        contextManager->contextMode = kContextModeSurvival;
        runMenuAction("NewSurvivalGameOne");
        timedSwitch(inArena ? "arena after the arena" : "arena", levelOnShow);
        // Out of the start screen as the Unpause action leaves it.
        runMenuAction("Unpause");
        update();
    }
    for (int i = 0; i < warmSteps; ++i) step();
    return true;
}

// The crowd of the busy scene around the player: 500 live enemies, 200 shots in flight and
// 100 live emitters, each made the way the game makes it (the level's enemy maker or its
// recycling pool, a weapon's pooled shot, the game context's particle pool).
constexpr int kEnemies = 500, kShots = 200, kEmitters = 100;
constexpr const char* kEffects[] = {
    "game/data/particles/fire.psi",  "game/data/particles/portal.psi",    "game/data/particles/snow.psi",
    "game/data/particles/smoke.psi", "game/data/particles/spawn_hit.psi",
};
constexpr const char* kEffectTexture = "game/data/images/particles/particle";
int nextEffect = 0;

struct Crowd {
    int enemies = 0, shots = 0, emitters = 0;
};

Crowd countCrowd() {
    Crowd c;
    for (GameEntity* e : EntityRegistery::entities()) {
        if (e->isEnemy() && e->health > 0.0f && !e->isFinished()) ++c.enemies;
        if (dynamic_cast<Projectile*>(e) && !e->isFinished()) ++c.shots;
    }
    if (ParticlePool* pool = gameServices ? gameServices->particlePool() : nullptr) c.emitters = pool->count;
    return c;
}

vec3 nearPlayer(float spread) {
    const vec3 at = thePlayer ? thePlayer->position : vec3{};
    return vec3{at.x + (randomFloat() * 2.0f - 1.0f) * spread, 30.0f, at.z + (randomFloat() * 2.0f - 1.0f) * spread};
}

// Back in play when the walk reached a shop (whose menu pauses the game), as the shop's
// close button leaves it.
void keepRunning() {
    qor::Context* current = contextManager->current;
    if (!contextManager->paused && current->state != kContextPaused) return;
    contextManager->paused = false;
    if (current->state == kContextPaused) current->resume();
    if (gameServices) gameServices->setPauseMenu("empty_menu", false);
}

void topUpCrowd() {
    keepRunning();
    const Crowd c = countCrowd();
    for (int i = c.enemies; i < kEnemies; ++i) {
        const vec3 p = nearPlayer(900.0f);
        if (!gameServices || gameServices->spawnEnemy(p.x, p.y, p.z, "zombie", 1, 1, 1, 1) != 0)
            EntityRegistery::createEntity(kEntityZombie, " ", p, 0);
    }
    for (int i = c.shots; i < kShots; ++i) {
        const vec3 from = nearPlayer(600.0f);
        vec3 d = thePlayer ? vec3Sub(thePlayer->position, from) : vec3{1, 0, 0};
        d.y = 0;
        vec3Normalize(d);
        auto* p = ProjectileWeaponEntity::takeProjectile<Projectile>(d, "");
        p->reset();
        p->setLifetime(100);
        p->setDirection(d);
        p->recyclable = 1;
        if (p->inRegistry) EntityRegistery::moveEntity(p, from);
        else p->placeAt(from);
        p->speed = 20.0f;
        p->speedScale = 1.0f;
        p->damage = 0;
        p->hitMask = kMaskPlayerBody | kMaskWall;
        if (!p->inRegistry) EntityRegistery::registerEntity(p);
    }
    ParticlePool* pool = gameServices ? gameServices->particlePool() : nullptr;
    for (int i = c.emitters; pool && i < kEmitters; ++i) {
        const vec3 p = nearPlayer(700.0f);
        HGE::hgeParticleSystem* e = pool->spawn(p.x, p.y, p.z, kEffects[nextEffect++ % 5], kEffectTexture);
        if (!e) break;
        EntityRegistery::registerEntity(e);
    }
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The arena crowded, with the crowd settled in over two seconds of play.
bool startBusyScene() {
    static bool crowded = false;
    if (!startArena(3750)) return false;
    if (crowded) return true;
    crowded = true;
    seedRandomFloat(3);
    for (int i = 0; i < 125; ++i) {
        topUpCrowd();
        postInput();
        step();
    }
    return true;
}

void BM_BusyLevelStep(benchmark::State& state) {
    if (!startBusyScene()) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    Crowd seen{};
    for (auto _ : state) {
        state.PauseTiming();
        topUpCrowd();
        seen = countCrowd();
        state.ResumeTiming();
        postInput();
        step();
    }
    state.counters["entities"] = static_cast<double>(EntityRegistery::entities().size());
    state.counters["live enemies"] = seen.enemies;
    state.counters["shots"] = seen.shots;
    state.counters["emitters"] = seen.emitters;
    state.counters["running"] = contextManager->current->state == kContextRunning && !contextManager->paused;
    double longest = 0;
    for (const SwitchRecord& r : switches) {
        longest = std::max(longest, r.longestMs);
        state.counters[std::string("longest step ms: ") + r.name] = r.longestMs;
        state.counters[std::string("steps: ") + r.name] = r.steps;
    }
    state.counters["longest loading step ms"] = longest;
    state.counters["RSS MB"] = residentMegabytes();
}

void BM_BusyLevelFrame(benchmark::State& state) {
    if (!startBusyScene()) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    for (auto _ : state) drawFrame();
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

BENCHMARK(BM_BusyLevelStep)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyLevelFrame)->Repetitions(5)->Unit(benchmark::kMicrosecond);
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
        // The game's sound manager, as the shell makes it before the game: its voices hold
        // the sound device open, so the levels' music does not open it again.
        soundManager = new SoundManager();
    }
    benchmark::RunSpecifiedBenchmarks();
    delete game;
    theGame = nullptr;
    delete soundManager;
    soundManager = nullptr;
    platform::setClock(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    // The window stays: closing the last context unloads the GL driver mid-exit.
    return 0;
}
