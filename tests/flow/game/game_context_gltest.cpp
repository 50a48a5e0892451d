// The game context over small levels written in the test: the 77 and 41 load steps and the
// 71 unload steps, levelDone from the player's progress, the carry-over through the context
// manager (money, health, upgrades and the same HUD objects), drops and money, the level-cleared
// check, drawing while paused, the decals and the complete unload; the saved entry point of a
// player made from the profile; the in-game menu's actions in a level (the pause menu,
// Unpause, upgrades bought through the shop's list, a New* ending the level with its index);
// which transition the radar points to as the exit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "engine/render/sprite.h"
#include "engine/render/static_geometry.h"
#include "engine/render/texture.h"
#include "flow/game/context_factory.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context.h"
#include "flow/game/placeholder_context.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_player_data.h"
#include "save/save_data.h"
#include "save/save_paths.h"
#include "script/lua_script.h"
#include "tests/flow/game/flow_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/level_writer.h"
#include "tools/formats/upgrades_writer.h"
#include "world/campaign_state.h"
#include "world/combat/weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/level/area.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"
#include "world/particles/particle_system.h"
#include "world/player/player_combat_character_entity.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Runs qor::GameContext through real loading, running and unloading on small levels that the
// fixture writes into an archive. SetUp fills the archive, installs a manual clock and empties the
// entity registry; loaded() then builds a context and steps it until it leaves the loading state.
// The tests act on that context and on globals such as thePlayer, entryPointName and the registry,
// so each test must leave these fit for the next one. A context belongs either to the fixture or
// to a ContextManager, and TearDown frees whichever is set.
constexpr const char* kLevel = "game/data/levels/t10.level";
// The same geometry as kLevel but without the spawn point, so nothing in it has to be defeated
// before the level counts as cleared.
constexpr const char* kEmptyLevel = "game/data/levels/empty.level";
constexpr const char* kScript = "game/data/luascripts/t.lua";

// Two drop kinds of 300 and 200 per mille, 50 money per pickup (the game takes the rates back
// to front).
constexpr const char* kLevelScript = R"(
function setupDropAmounts() return 2, 50 end
function setupDropRates() return 200, 300 end
)";

// The index is ignored: 10 and 11 both lead to kLevel, so a switch between them through the
// manager loads the same level twice. The picture p10 is the one that addFlowMembers puts in the
// archive.
constexpr const char* kContextsScript = R"(
function setupTransition(index)
  return 0, 0, "p10", " ", "game/data/luascripts/t.lua", "game/data/levels/t10.level"
end
)";

// Builds the level in memory. Positions are in cells of 75 units, so the entry point (4, 0, 5)
// puts the player at x 300, z 375, and from_crypt at (8, 0, 9) gives x 600, z 675.
LevelData testLevel(bool withSpawnPoint) {
    LevelData level;
    level.entryPoints.allocate(2);
    level.entryPoints[0] = EntryPointRecord{"start", 4, 0, 5};
    level.entryPoints[1] = EntryPointRecord{"from_crypt", 8, 0, 9};
    level.collisions.allocate(1);
    level.collisions[0] = CollisionRecord{6, 2, 8, 0.4f, "wall", -1};
    level.meshes.allocate(1);
    LevelMeshRecord& m = level.meshes[0];
    m.name = "flow/photo";
    m.vertices.allocate(4);
    // One textured square from (2, 2) to (10, 10), which spans both entry points and the spawn
    // point. It gives the static geometry something to draw, which the paused drawing test counts.
    m.vertices[0] = LevelVertex{2, 0, 2, 0, 0, 0x808080};
    m.vertices[1] = LevelVertex{10, 0, 2, 1, 0, 0x808080};
    m.vertices[2] = LevelVertex{10, 0, 10, 1, 1, 0x808080};
    m.vertices[3] = LevelVertex{2, 0, 10, 0, 1, 0x808080};
    m.triangles.allocate(2);
    // The two triangles share the diagonal from vertex 0 to vertex 2.
    m.triangles[0].index[0] = 0, m.triangles[0].index[1] = 1, m.triangles[0].index[2] = 2;
    m.triangles[1].index[0] = 0, m.triangles[1].index[1] = 2, m.triangles[1].index[2] = 3;
    if (withSpawnPoint) {
        level.spawnPoints.allocate(1);
        SpawnPointRecord& sp = level.spawnPoints[0];
        sp.x = 8;
        sp.z = 4;
        sp.health = 60;
        sp.maxAlive = 2;
        // This path names no member that SetUp adds; the spawn point is needed for its health and
        // its presence, not for a script.
        sp.scriptPath = "game/data/luascripts/none.lua";
    }
    return level;
}

// The empty level with four exits along x: a cage at 2, then scripts giving 3, 7 and 7 at
// 4, 6 and 8.
constexpr const char* kExitsLevel = "game/data/levels/exits.level";
LevelData levelWithExits() {
    LevelData level = testLevel(false);
    const struct {
        float x;
        const char* script;
    } exits[] = {{2, "game/data/luascripts/cage"},
                 {4, "game/data/luascripts/exit3.lua"},
                 {6, "game/data/luascripts/exit7.lua"},
                 {8, "game/data/luascripts/exit7.lua"}};
    level.transitions.allocate(4);
    for (u32 i = 0; i < 4; ++i) {
        TransitionRecord& t = level.transitions[i];
        t.x = exits[i].x;
        t.z = 12;
        t.boxWidth = t.boxDepth = 1;
        t.scriptPath = exits[i].script;
    }
    return level;
}

std::vector<u8> testUpgrades() {
    AreaArray<UpgradeRecord> records;
    records.allocate(3);
    records[0].id = 11; // the money multiplier: 1.0 at the base level
    records[0].levels.allocate(2);
    records[0].levels[0] = UpgradeLevel{0, 1.0f, 0, 0};
    // Level 2 costs 100 and doubles the money. The shop test buys it with exactly 100 and then
    // finds 2.0 in upgradeValues[11][0].
    records[0].levels[1] = UpgradeLevel{100, 2.0f, 0, 0};
    records[1].id = 1;
    records[1].levels.allocate(1);
    records[1].levels[0] = UpgradeLevel{0, 100.0f, 0, 0};
    records[2].id = 10; // no regeneration, so the health a test sets stays
    records[2].levels.allocate(1);
    records[2].levels[0] = UpgradeLevel{0, 0, 0, 0};
    return writeUpgradeTable(records);
}

class GameContextGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        flowfix::addFlowMembers(archive);
        archive.add(kLevel, writeLevel(testLevel(true)));
        archive.add(kEmptyLevel, writeLevel(testLevel(false)));
        archive.add(kExitsLevel, writeLevel(levelWithExits()));
        archive.addText("game/data/luascripts/exit3.lua", "function triggerTransition() return 3, 'a' end");
        archive.addText("game/data/luascripts/exit7.lua", "function triggerTransition() return 7, 'b' end");
        archive.addText(kScript, kLevelScript);
        archive.addText("game/data/luascripts/contexts.lua", kContextsScript);
        archive.add(kUpgradesPath, testUpgrades());
        archive.write();
        platform::setClock(&clock);
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        srand15(7);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        if (manager) {
            delete manager;
            manager = nullptr;
            contextManager = nullptr;
        }
        if (context) {
            context->unloadAll();
            delete context;
            context = nullptr;
        }
        std::string why;
        EXPECT_TRUE(EntityRegistery::checkGrid(&why)) << why;
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        thePlayer = nullptr;
        contextFactory = defaultContextFactory();
        platform::setClock(nullptr);
        purgeUnreferencedTextures();
    }

    // Steps `c` until it leaves state `from`; the steps taken (at most 300).
    static int stepWhile(qor::Context& c, int from) {
        int n = 0;
        // The limit turns a stage that never ends into a wrong count instead of a hang. The
        // longest run expected here is 77 steps, and the step that leaves the state is counted
        // too.
        while (c.state == from && n < 300) {
            c.update();
            ++n;
        }
        return n;
    }

    // Returns a context that is loaded and still paused; a test that needs the world to run
    // changes the state itself. The pointer in context is overwritten, so a test that loads twice
    // must unload and delete the first one before.
    qor::GameContext* loaded(const char* level = kLevel, int index = 10) {
        context = new qor::GameContext(level, kScript, index, -1);
        context->changeState(kContextLoading);
        stepWhile(*context, kContextLoading);
        return context;
    }

    // Steps the manager, one frame's time each, until its switch is over (at most 400 steps).
    void stepUntilSwapped() {
        int n = 0;
        do {
            clock.advanceMs(flowfix::kFrameMs);
            manager->update();
        } while (manager->switching && ++n < 400);
    }

    // A manager with placeholder menus that has switched from the splash to level 10; the
    // level in play, or null when it is no game context.
    qor::GameContext* managerInLevel10() {
        contextFactory.makeMenuContext = [](const std::string& menu) -> qor::Context* {
            return new qor::PlaceholderMenuContext(menu);
        };
        manager = new ContextManager();
        contextManager = manager;
        manager->setup();
        stepUntilSwapped();
        manager->current->setNextIndex(10);
        manager->current->changeState(kContextFinished);
        stepUntilSwapped();
        return dynamic_cast<qor::GameContext*>(manager->current);
    }

    ArchiveFixture archive;
    platform::ManualClock clock;
    qor::GameContext* context = nullptr;
    ContextManager* manager = nullptr;
};

} // namespace

TEST(GameContextRules, DropKindOfARoll) {
    const int rates[] = {300, 200};
    const struct { int r, kind; } cases[] = {{450, 1}, {800, -1}, {299, 0}, {0, 0}, {300, 1}, {499, 1}, {500, -1}};
    for (const auto& c : cases) EXPECT_EQ(qor::dropKindForRoll(rates, 2, c.r), c.kind) << c.r;
    EXPECT_EQ(qor::dropKindForRoll(nullptr, 0, 10), -1);
}

TEST(GameContextRules, TheRadarsExitIsTheFireableTransitionOfTheGreatestId) {
    // Each trigger as the level build leaves it: "5" a script giving id 5, "none" a script
    // without the hook (-1), "cage 9" unarmed and "bare 9" without a script of its own, each
    // holding a script that would give 9.
    const struct {
        const char* what;
        std::vector<std::string> triggers;
        int exit; // index into triggers, -1 for none
    } cases[] = {
        {"the greatest id", {"2", "5", "3"}, 1},
        {"the first of equal ids", {"5", "2", "5"}, 0},
        {"unarmed and scriptless exits are passed over", {"cage 9", "bare 9", "4"}, 2},
        {"id 0 is above none", {"none", "0"}, 1},
        {"none above -1: the first trigger of the list", {"cage 9", "none", "-3"}, 0},
        {"no transition at all", {}, -1},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<Trigger>> owned;
        std::vector<Trigger*> list;
        for (const std::string& spec : c.triggers) {
            auto t = std::make_unique<Trigger>(0, 0, 0);
            const bool cage = spec.rfind("cage", 0) == 0, bare = spec.rfind("bare", 0) == 0;
            const std::string id = cage || bare ? spec.substr(5) : spec;
            const std::string code =
                id == "none" ? "x = 1" : "function triggerTransition() return " + id + ", 'door' end";
            t->script.open();
            ASSERT_EQ(LuaScript_Iphone::loadBuffer(t->script.state(), code.c_str(), code.size(), "exit.lua"), 0);
            lua_settop(t->script.state(), 0);
            if (cage) t->armed = 0;
            if (bare) t->noScript = 1;
            list.push_back(t.get());
            owned.push_back(std::move(t));
        }
        Trigger* expected = c.exit < 0 ? nullptr : list[static_cast<size_t>(c.exit)];
        EXPECT_EQ(qor::radarExit(list.data(), static_cast<int>(list.size())), expected) << c.what;
    }
}

TEST_F(GameContextGl, FreshLoadTakes77StepsAndUnload71) {
    context = new qor::GameContext(kLevel, kScript, 10, 5);
    // These values hold before the first load step, so the constructor alone has run the level
    // script and listed the textures. The script returns 200, 300 and the context keeps 300, 200.
    EXPECT_EQ(context->dropRateCount, 2);
    EXPECT_EQ(context->moneyPerPickup, 50);
    ASSERT_EQ(context->dropRates.size(), 2u);
    EXPECT_EQ(context->dropRates[0], 300);
    EXPECT_EQ(context->dropRates[1], 200);
    EXPECT_EQ(context->preloadedTextures.size(), 69u);

    context->changeState(kContextLoading);
    EXPECT_EQ(stepWhile(*context, kContextLoading), 77);
    EXPECT_EQ(context->state, kContextPaused);
    EXPECT_EQ(context->loadStep, qor::kGameStepDone);
    ASSERT_NE(thePlayer, nullptr);
    EXPECT_TRUE(thePlayer->inRegistry);
    EXPECT_EQ(thePlayer->position.x, 300.0f); // the "start" entry: (4, 5) x 75
    EXPECT_EQ(thePlayer->position.z, 375.0f);
    EXPECT_EQ(thePlayer->transitionTextId, 5);
    EXPECT_EQ(thePlayer->collisionMask, kMaskPlayerBody);
    EXPECT_TRUE(context->hud_.isBuilt());
    ASSERT_NE(context->inGameMenu, nullptr);
    EXPECT_EQ(context->inGameMenu->nextMenuName, qor::kInGameMenuFirst);
    EXPECT_EQ(context->inGameMenu->visible_, 0);
    ASSERT_NE(context->area, nullptr);
    EXPECT_EQ(context->area->spawnPointCount, 1);

    // Unloading counts with the same two fields as loading, and loading left loadStep at
    // kGameStepDone. Starting again from 0 makes the unload pass through all of its stages.
    context->loadStep = 0;
    context->stepFrame = 0;
    context->changeState(kContextLeaving);
    EXPECT_EQ(stepWhile(*context, kContextLeaving), 71);
    EXPECT_EQ(context->state, kContextLeft);
    EXPECT_TRUE(context->hud_.empty());
    EXPECT_EQ(context->area, nullptr);
    EXPECT_EQ(context->inGameMenu, nullptr);
    // The player was handed to the registry, which frees it at its next clear.
    EXPECT_EQ(thePlayer, nullptr);
    EntityRegistery::ClearRegistry();
}

TEST_F(GameContextGl, CarriedOverLoadTakes41Steps) {
    loaded();
    PlayerCombatCharacterEntity* player = thePlayer;
    auto* next = new qor::GameContext(kEmptyLevel, kScript, 11, -1);
    // The player is taken out first because the clear frees what is registered, and this player
    // has to live on in the next level.
    EntityRegistery::unregisterEntity(player);
    EntityRegistery::ClearRegistry();
    // Moves the HUD objects instead of copying them: afterwards the old context's HUD is empty, so
    // its unload has none to free.
    next->adoptHud(*context);
    next->reattachPlayer();
    // Both contexts begin at the level stage, which leaves out the stages before it. That saves 36
    // steps each way: 77 - 36 = 41 for the load and 71 - 36 = 35 for the unload.
    next->loadStep = qor::kGameStepLevel;
    context->loadStep = qor::kGameStepLevel;
    next->changeState(kContextLoading);
    context->changeState(kContextLeaving);
    EXPECT_EQ(stepWhile(*next, kContextLoading), 41);
    EXPECT_EQ(stepWhile(*context, kContextLeaving), 35);
    // The old context has unloaded by now, and starting at the level stage kept it from giving up
    // the shared player.
    EXPECT_EQ(thePlayer, player);
    EXPECT_TRUE(next->hud_.isBuilt());
    EXPECT_TRUE(context->hud_.empty());
    delete context;
    // TearDown unloads and frees the new context, so the fixture must point at it and no longer at
    // the deleted one.
    context = next;
}

TEST_F(GameContextGl, LevelDoneFollowsTheProgress) {
    loaded();
    const struct {
        int progress;
        bool finished, expected;
    } cases[] = {{11, false, true}, {10, true, true}, {10, false, false}, {9, true, false}, {-1, false, false}};
    // The context has index 10. Progress 11 is past it and counts as done by itself, 10 counts
    // only with the finished flag, and 9 or -1 does not count even if the flag is set.
    for (const auto& c : cases) {
        thePlayer->progress = c.progress;
        thePlayer->progressFinished = c.finished;
        // levelDone is a stored flag; attaching the player works it out again from the progress
        // just set.
        context->reattachPlayer();
        EXPECT_EQ(context->levelDone, c.expected) << c.progress << " " << c.finished;
    }
}

TEST_F(GameContextGl, APlayerFromTheProfileEntersAtItsSavedEntryPoint) {
    AdventureSaveDataC* save = AdventureSaveDataC::getInstance();
    // Fills the profile with new-game values, which leaves it marked as new. The entry point
    // stored next must therefore have no effect until isNew_ is cleared for the second load.
    save->setNewProfileValues();
    save->levelEntrancePoint = "from_crypt";
    // Not loaded yet: the save's entry point is not taken.
    entryPointName = "start";
    loaded();
    EXPECT_EQ(entryPointName, "start");
    EXPECT_FLOAT_EQ(thePlayer->position.x, 300.0f);
    EXPECT_FALSE(thePlayer->entryFromSave);
    context->unloadAll();
    // loaded() would overwrite this pointer. The unloaded context goes first, then the registry
    // clear frees the player it handed over, so that the second load makes a new player.
    delete context;
    context = nullptr;
    EntityRegistery::ClearRegistry();
    thePlayer = nullptr;

    save->isNew_ = false;
    loaded();
    EXPECT_EQ(entryPointName, "from_crypt");
    // The entry point (8, 9) in level cells of 75.
    EXPECT_FLOAT_EQ(thePlayer->position.x, 600.0f);
    EXPECT_FLOAT_EQ(thePlayer->position.z, 675.0f);
    // The save object and entryPointName outlive the test, so both are reset; otherwise a later
    // level would start at from_crypt.
    AdventureSaveDataC::destroyInstance();
    entryPointName.clear();
}

TEST_F(GameContextGl, DropsAndMoneyPickups) {
    loaded();
    context->changeState(kContextRunning);
    // The roll is rand15() % 1000: replay the generator to know it.
    for (u32 seed : {1u, 2u, 3u, 4u, 5u}) {
        srand15(seed);
        const int r = rand15() % 1000;
        // The item id is the drop kind plus one, with 0 for no drop: a roll of 250 gives 1, 450
        // gives 2 and 700 leaves the registry unchanged.
        const int expected = r < 300 ? 1 : r < 500 ? 2 : 0;
        const size_t before = EntityRegistery::entities().size();
        // The look ahead used up one number, so the generator is seeded again to let
        // dropRandomItem draw the same roll.
        srand15(seed);
        context->dropRandomItem({600, 0, 700});
        if (expected == 0) {
            EXPECT_EQ(EntityRegistery::entities().size(), before) << r;
            continue;
        }
        ASSERT_EQ(EntityRegistery::entities().size(), before + 1) << r;
        auto* t = static_cast<Trigger*>(EntityRegistery::entities().back());
        EXPECT_EQ(t->itemId, expected) << r;
        EXPECT_EQ(t->kind, kTriggerPickup);
        EXPECT_EQ(t->position.y, 30.0f);
        EXPECT_EQ(t->boxWidth, 30.0f);
        EXPECT_EQ(t->boxDepth, 100.0f);
    }

    // 50 money a pickup at multiplier 1: the fourth pickup reaches 200 and ends money drops.
    ASSERT_EQ(thePlayer->upgradeValues[11][0], 1.0f);
    const int money = thePlayer->money;
    // The sum goes 50, 100, 150, 200. The first rate stays at 300 for three pickups and falls to 0
    // on the fourth, while the second rate is not touched.
    for (int i = 1; i <= 4; ++i) {
        context->collectMoney();
        EXPECT_EQ(context->dropRates[0], i < 4 ? 300 : 0) << i;
    }
    EXPECT_EQ(thePlayer->money, money + 200);
    EXPECT_EQ(context->moneyCollected, 200);
    EXPECT_EQ(context->dropRates[1], 200);

    // A level script without drop kinds: money pickups still pay, nothing else is written.
    context->dropRates.clear();
    // The emptied list has no first rate to set to zero, yet the pay goes on: 200 + 50 = 250 above
    // the starting money.
    context->collectMoney();
    EXPECT_EQ(thePlayer->money, money + 250);
}

TEST_F(GameContextGl, FileNumbersOutsideTheIntRangeBecomeIntsHeldToIt) {
    // One number v of the files in several places: the money multiplier, the crossbow's damage
    // and the coil gun's ammunition upgrades at their base level, and a message trigger's
    // squared radius; beside it a spawn point's activation radius.
    const float nan = std::nanf("");
    const struct {
        float v;
        int activationRadius;
        int money, collected, damage, ammo, radius, activation;
    } cases[] = {
        // An ordinary level: 500 + 50 x 2, the base damage and ammunition doubled, 2 x 75 x 75, 8 x 75.
        {2.0f, 8, 600, 100, 300, 120, 11250, 600},
        // Not a number pays nothing and gives 0 elsewhere.
        {nan, 8, 500, 0, 0, 0, 0, 600},
        {1e30f, 1000000000, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-1e30f, -1000000000, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        AreaArray<UpgradeRecord> upgrades;
        upgrades.allocate(3);
        const int ids[] = {11, 2, 5};
        for (u32 i = 0; i < 3; ++i) {
            upgrades[i].id = ids[i];
            upgrades[i].levels.allocate(1);
            upgrades[i].levels[0] = UpgradeLevel{0, c.v, 0, 0};
        }
        archive.add(kUpgradesPath, writeUpgradeTable(upgrades));
        LevelData level = testLevel(true);
        level.spawnPoints[0].activationRadius = c.activationRadius;
        level.messageTriggers.allocate(1);
        level.messageTriggers[0] = MessageTriggerRecord{5, 0, 5, c.v, "flow/photo", kScript};
        archive.add("game/data/levels/numbers.level", writeLevel(level));
        archive.write();
        loaded("game/data/levels/numbers.level");
        ASSERT_NE(thePlayer, nullptr);

        thePlayer->money = 500;
        context->collectMoney();
        EXPECT_EQ(thePlayer->money, c.money);
        EXPECT_EQ(context->moneyCollected, c.collected);
        EXPECT_EQ(thePlayer->weapons[0]->minDamage, c.damage);
        EXPECT_EQ(thePlayer->weapons[0]->maxDamage, c.damage);
        EXPECT_EQ(thePlayer->weapons[1]->maxAmmo, c.ammo);
        int triggers = 0, points = 0;
        for (GameEntity* e : EntityRegistery::entities()) {
            if (auto* t = dynamic_cast<Trigger*>(e); t && t->kind == kTriggerMessage) {
                EXPECT_EQ(t->squaredRadius, c.radius);
                ++triggers;
            }
            if (auto* sp = dynamic_cast<SpawnPoint*>(e)) {
                EXPECT_EQ(sp->activationRadius, c.activation);
                ++points;
            }
        }
        EXPECT_EQ(triggers, 1);
        EXPECT_EQ(points, 1);

        context->unloadAll();
        delete context;
        context = nullptr;
        EntityRegistery::ClearRegistry();
        thePlayer = nullptr;
    }
}

TEST_F(GameContextGl, ALevelWithoutEnemiesIsClearedAtItsFirstRunningStep) {
    loaded(kEmptyLevel);
    ASSERT_FALSE(context->levelDone);
    context->changeState(kContextRunning);
    context->update();
    EXPECT_TRUE(context->levelDone);
    // Slot 1 of the queue holds the notice that the level is cleared, and the one running step
    // adds exactly one.
    EXPECT_EQ(context->hud_.messageQueue->count[1], 1);

    // Loaded as completed: no notice.
    context->unloadAll();
    delete context;
    context = nullptr;
    EntityRegistery::ClearRegistry();
    context = new qor::GameContext(kEmptyLevel, kScript, 10, -1);
    context->changeState(kContextLoading);
    // Stepped by hand instead of with loaded(), because the progress has to change between two
    // load steps: after the player exists and before the level stage begins. Progress 12 is beyond
    // index 10, so the level is done before it runs and the first running step adds no notice.
    while (context->state == kContextLoading) {
        context->update();
        // The player stage makes the player at loadStep 1; give it progress beyond this level.
        if (context->loadStep == qor::kGameStepLevel && context->stepFrame == 0 && thePlayer) {
            thePlayer->progress = 12;
            context->reattachPlayer();
        }
    }
    EXPECT_TRUE(context->levelDone);
    context->changeState(kContextRunning);
    context->update();
    EXPECT_EQ(context->hud_.messageQueue->count[1], 0);
}

TEST_F(GameContextGl, TheRadarPointsToTheLevelsFirstExitOfTheGreatestId) {
    loaded(kExitsLevel);
    ASSERT_NE(context->hud_.radar, nullptr);
    GameEntity* exit = context->hud_.radar->exitTargets[0];
    ASSERT_NE(exit, nullptr);
    auto* t = dynamic_cast<Trigger*>(exit);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, kTriggerTransition);
    EXPECT_EQ(t->position.x, 6 * 75.0f); // the first of the two exits giving 7
    EXPECT_EQ(context->hud_.radar->exitTargets[1], nullptr);
}

TEST_F(GameContextGl, ALevelWithALiveSpawnPointIsNotCleared) {
    loaded();
    context->changeState(kContextRunning);
    // The empty level is cleared on its first running step, so three steps here are enough to show
    // that the spawn point holds this back.
    for (int i = 0; i < 3; ++i) context->update();
    EXPECT_FALSE(context->levelDone);
}

TEST_F(GameContextGl, SnowFollowsThePlayerOnlyWhileItsEmitterLasts) {
    LevelData snowy = testLevel(false);
    snowy.trailer.snow = 1;
    archive.add("game/data/levels/snow.level", writeLevel(snowy));
    // SetUp has already written the archive, so it must be written again before the added level
    // can be loaded.
    archive.write();
    loaded("game/data/levels/snow.level");
    ASSERT_TRUE(context->snowEmitter.holding());
    HGE::hgeParticleSystem* snow = context->snowEmitter.get();
    ASSERT_NE(snow, nullptr);
    context->changeState(kContextRunning);
    for (int i = 0; i < 3; ++i) context->update();
    // Moved to the sky within 600 of the player.
    EXPECT_EQ(snow->locationY, 600.0f);
    // The extra half unit leaves room for rounding in positions that may lie right on the 600
    // circle.
    EXPECT_LE(std::hypot(snow->locationX - thePlayer->position.x, snow->locationZ - thePlayer->position.z), 600.5f);
    // A clear retires the emitter (it may be handed to someone else): it is never touched again.
    EntityRegistery::unregisterEntity(thePlayer);
    PlayerCombatCharacterEntity* player = thePlayer;
    EntityRegistery::ClearRegistry();
    // The handle notices that its emitter was retired and gives null, where a plain pointer would
    // still look valid.
    EXPECT_EQ(context->snowEmitter.get(), nullptr);
    // The player was unregistered to survive the clear; it must be back in the registry before the
    // context is stepped again.
    EntityRegistery::registerEntity(player);
    thePlayer = player;
    // Runs the snow code with an emptied handle, which has to be skipped without reaching for the
    // old emitter.
    context->update();
}

TEST_F(GameContextGl, LevelEndsBrokenObjectsAndTheLoseMenu) {
    LevelData level = testLevel(true);
    level.objects.allocate(3);
    // Two gravestones and one banner give the counters different starting values, so a break
    // counted under the wrong name would show.
    for (u32 i = 0; i < 2; ++i) {
        LevelObjectRecord& g = level.objects[i];
        g.x = 3.0f + static_cast<float>(i);
        g.z = 8;
        g.health = 10;
        g.name = "gravestone";
        g.kind = 10;
    }
    level.objects[2].name = "banner";
    level.objects[2].kind = 11;
    level.objects[2].health = 10;
    TransitionRecord gate;
    gate.x = 9;
    gate.z = 9;
    gate.boxWidth = gate.boxDepth = 1;
    gate.scriptPath = "game/data/luascripts/t.lua";
    level.transitions.allocate(1);
    level.transitions[0] = gate;
    archive.add("game/data/levels/end.level", writeLevel(level));
    archive.write();
    loaded("game/data/levels/end.level");
    qor::GameContext& c = *context;
    EXPECT_EQ(c.gravestoneCount, 2);
    EXPECT_EQ(c.bannerCount, 1);
    c.onObjectBroken("gravestone");
    // A name that is neither a gravestone nor a banner changes no counter, so the gravestones stay
    // at 1 after the first break.
    c.onObjectBroken("statue of nobody");
    EXPECT_EQ(c.gravestoneCount, 1);
    EXPECT_EQ(c.bannerCount, 1);

    // The level-exit key: the level is done, the exits open, the progress moves on.
    thePlayer->progress = 9;
    c.completeLevel();
    EXPECT_TRUE(c.levelDone);
    // The progress rises from 9 to this level's index, 10, and the finished flag is set with it.
    EXPECT_EQ(thePlayer->progress, 10);
    EXPECT_TRUE(thePlayer->progressFinished);
    // Sums the active flags of the transition triggers. The level has one gate, so 1 means that it
    // was opened.
    int open = 0;
    for (GameEntity* e : EntityRegistery::entities())
        if (auto* t = dynamic_cast<Trigger*>(e); t && t->kind == kTriggerTransition) open += t->active;
    EXPECT_EQ(open, 1);

    // The boss's defeat kills the spawn points and starts the campaign over.
    c.onBossDefeated();
    for (GameEntity* e : EntityRegistery::entities()) {
        if (dynamic_cast<SpawnPoint*>(e)) {
            EXPECT_EQ(e->health, 0.0f);
        }
    }
    EXPECT_EQ(thePlayer->progress, 10);
    // The progress was 10 before the call as well, so the flag going back to false is what shows
    // the restart.
    EXPECT_FALSE(thePlayer->progressFinished);

    // The lose menu is for survival play only.
    c.showLoseMenu();
    EXPECT_EQ(c.pauseMenuName, "");
    c.contextMode = kContextModeSurvival;
    c.showLoseMenu();
    EXPECT_EQ(c.pauseMenuName, "player_lose");
    EXPECT_EQ(c.getDifficulty(), 1);
}

TEST_F(GameContextGl, PausedWorldIsStillDrawn) {
    loaded();
    ASSERT_EQ(context->state, kContextPaused);
    // The counter runs on over all draws, so each check compares it with the value taken just
    // before.
    const u64 before = StaticGeometry::drawCallCount();
    context->draw();
    EXPECT_GT(StaticGeometry::drawCallCount(), before);
    context->changeState(kContextRunning);
    context->pause();
    EXPECT_EQ(context->state, kContextPaused);
    EXPECT_EQ(context->inGameMenu->visible_, 1);
    const u64 paused = StaticGeometry::drawCallCount();
    context->draw();
    EXPECT_GT(StaticGeometry::drawCallCount(), paused);
    context->resume();
    EXPECT_EQ(context->state, kContextRunning);
    EXPECT_EQ(context->inGameMenu->visible_, 0);
}

TEST_F(GameContextGl, BloodDecals) {
    loaded();
    EntityRegistery::moveEntity(thePlayer, {300, 0, 400});
    qor::GameContext& c = *context;
    // Level with the player along x (d.z = 0): the decal keeps its rotation.
    Sprite* decal = c.bloodDecals[3];
    // The matrix is copied because the placement writes to the sprite in place.
    float before[16];
    std::memcpy(before, decal->matrix_, sizeof before);
    // Index 33 lands in slot 3, so a number past the last slot wraps round instead of reading
    // beyond the array.
    c.placeBloodDecal(33, 20, {100, 0, 400}, 10, 20, 30);
    // These nine entries are the rotation part of the 4 by 4 matrix. The translation in entries 12
    // to 14 is left out because the decal does move.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_FLOAT_EQ(decal->matrix_[i], before[i]) << i;
    EXPECT_FLOAT_EQ(decal->position_.x, 80.0f); // pushed 20 away from the player
    EXPECT_FLOAT_EQ(decal->position_.y, 15.03f);
    EXPECT_EQ(decal->colour_[0], 10);
    EXPECT_EQ(decal->colour_[3], 0);
    // Opacity is held within 0 to 255: 300 becomes 255 and -400 becomes 0, where a plain cut to a
    // byte would give 44 and 112.
    c.fadeBloodDecal(3, 300);
    EXPECT_EQ(decal->colour_[3], 255);
    c.fadeBloodDecal(3, -400);
    EXPECT_EQ(decal->colour_[3], 0);
    // Any other place turns it.
    c.placeBloodDecal(3, 20, {300, 0, 100}, 10, 20, 30);
    bool turned = false;
    // A turn about the vertical axis changes these four entries. One clear difference is enough,
    // since which of them change depends on the angle.
    for (int i : {0, 2, 8, 10}) turned = turned || std::abs(decal->matrix_[i] - before[i]) > 1e-3f;
    EXPECT_TRUE(turned);
    // The slots go round.
    for (int i = 0; i < qor::kBloodDecalCount; ++i) EXPECT_EQ(c.takeBloodDecal(), i);
    // The round starts at 0 although two decals were placed above, so placing by index does not
    // move the counter; after the last slot it returns to 0.
    EXPECT_EQ(c.takeBloodDecal(), 0);
}

TEST_F(GameContextGl, CarryOverThroughTheManagerKeepsThePlayerAndTheHud) {
    auto* level10 = managerInLevel10();
    ASSERT_NE(level10, nullptr);
    EXPECT_EQ(level10->pauseMenuName, "ingame_start_screen");
    // Leave the start screen as the Unpause action does.
    manager->paused = false;
    level10->resume();
    ASSERT_NE(thePlayer, nullptr);
    thePlayer->money = 321;
    thePlayer->health = 42;
    thePlayer->upgradeLevels[11] = 2;
    hudMessageQueue* queue = level10->hud_.messageQueue.get();
    hudRadar* radar = level10->hud_.radar.get();
    hudMoneyCounter* counter = level10->hud_.moneyCounter.get();
    PlayerCombatCharacterEntity* player = thePlayer;

    level10->setNextIndex(11);
    level10->changeState(kContextFinished);
    stepUntilSwapped();
    auto* level11 = dynamic_cast<qor::GameContext*>(manager->current);
    ASSERT_NE(level11, nullptr);
    EXPECT_NE(level11, level10);
    EXPECT_EQ(thePlayer, player);
    EXPECT_EQ(thePlayer->money, 321);
    EXPECT_EQ(thePlayer->health, 42.0f);
    EXPECT_EQ(thePlayer->upgradeLevels[11], 2);
    EXPECT_EQ(level11->hud_.messageQueue.get(), queue);
    EXPECT_EQ(level11->hud_.radar.get(), radar);
    EXPECT_EQ(level11->hud_.moneyCounter.get(), counter);
    EXPECT_TRUE(thePlayer->inRegistry);
}

TEST_F(GameContextGl, ACompletedLevelLoadedThroughTheManagerStopsThePortalsOfItsSpawnPoints) {
    // Level 11 has a spawn point with a portal; the player has already completed it.
    LevelData portalLevel = testLevel(true);
    portalLevel.spawnPoints[0].portal = 1;
    archive.add("game/data/levels/portal.level", writeLevel(portalLevel));
    archive.addText("game/data/luascripts/contexts.lua", R"(
function setupTransition(index)
  local level = index == 11 and "game/data/levels/portal.level" or "game/data/levels/t10.level"
  return 0, 0, "p10", " ", "game/data/luascripts/t.lua", level
end
)");
    archive.write();
    auto* level10 = managerInLevel10();
    ASSERT_NE(level10, nullptr);
    manager->paused = false;
    level10->resume();
    ASSERT_NE(thePlayer, nullptr);
    thePlayer->progress = 12;

    // Level 11 is built while level 10 is still the current context.
    level10->setNextIndex(11);
    level10->changeState(kContextFinished);
    stepUntilSwapped();
    auto* level11 = dynamic_cast<qor::GameContext*>(manager->current);
    ASSERT_NE(level11, nullptr);
    ASSERT_TRUE(level11->levelDone);
    SpawnPoint* point = nullptr;
    for (GameEntity* e : EntityRegistery::entities())
        if (auto* sp = dynamic_cast<SpawnPoint*>(e)) point = sp;
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->health, 0.0f);
    EXPECT_FALSE(point->portalEffect.holding());
    ASSERT_EQ(level11->particles.count, 1);
    HGE::hgeParticleSystem* portal = level11->particles.systems[0];
    EXPECT_TRUE(portal->inRegistry);
    EXPECT_EQ(portal->age, HGE::hgeParticleSystem::kStopped) << "the destroyed spawn point's portal goes out";
}

TEST_F(GameContextGl, MenuActionsInALevel) {
    // A private save folder: the purchase saves the profile.
    std::string folder = (std::filesystem::temp_directory_path() / "dvshop-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string oldValue = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);

    loaded();
    manager = new ContextManager();
    contextManager = manager;
    manager->current = context;
    qor::GameContext* level = context;
    EXPECT_EQ(qor::currentGameContext()->shopUpgradeTable(), &level->upgradeTable)
        << "the shop's elements read this level's table";
    context = nullptr; // the manager owns it now
    qor::MenuContext* menu = level->inGameMenu;
    ASSERT_NE(menu, nullptr);
    auto action = [&](const char* name) {
        MenuFunctor* f = menu->xmlMenu_ ? menu->xmlMenu_->findAction(name) : nullptr;
        EXPECT_NE(f, nullptr) << name;
        return f ? (*f)(nullptr, 0, 0) : -100;
    };
    auto pauseWith = [&](const char* name) {
        level->setPauseMenu(name, false);
        manager->pause();
        for (int i = 0; i < 4 && menu->currentMenuName != name; ++i) level->update();
    };

    // A pause shows the pause menu; Unpause hides it and the level runs again.
    level->changeState(kContextRunning);
    pauseWith("in_game_menu");
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->state, kContextPaused);
    EXPECT_EQ(menu->currentMenuName, "in_game_menu");
    EXPECT_EQ(menu->visible_, 1);
    EXPECT_EQ(action("Unpause"), 1);
    EXPECT_FALSE(manager->paused);
    EXPECT_EQ(level->state, kContextRunning);
    EXPECT_EQ(menu->visible_, 0);

    // The shop's list: SetUpgrade 11, CheckMoneyForUpgrade, then BuyUpgrade only when the money
    // suffices. Upgrade 11 has one level for sale, at 100.
    pauseWith("upgrade_menu_1");
    ASSERT_NE(menu->xmlMenu_, nullptr);
    MenuButtonRecord r;
    r.actions.allocate(3);
    r.actions[0].action = "SetUpgrade";
    r.actions[0].intArg = 11;
    r.actions[1].action = "CheckMoneyForUpgrade";
    r.actions[2].action = "BuyUpgrade";
    r.actions[2].conditional = 1;
    auto* button = new qor::MenuButtonElement(menu->xmlMenu_, r, false);
    menu->xmlMenu_->addElement(button);
    struct Case {
        int money;
        int result;
        int moneyAfter;
        int levelAfter;
    };
    const Case cases[] = {
        {99, 0, 99, 1},   // short by one: nothing bought
        {100, 1, 0, 2},   // exactly the price
        {500, 0, 500, 2}, // bought out
    };
    for (const Case& c : cases) {
        thePlayer->money = c.money;
        EXPECT_EQ(menu->xmlMenu_->runActionList(button, r.actions), c.result) << c.money;
        EXPECT_EQ(level->selectedUpgrade, 11);
        EXPECT_EQ(thePlayer->money, c.moneyAfter) << c.money;
        EXPECT_EQ(thePlayer->upgradeLevels[11], c.levelAfter) << c.money;
    }
    EXPECT_FLOAT_EQ(thePlayer->upgradeValues[11][0], 2.0f);
    EXPECT_TRUE(std::filesystem::exists(getSaveGamePath(1))) << "the purchase is saved with the profile";
    action("Unpause");

    // A New* in the pause menu ends the level with its index.
    pauseWith("in_game_menu");
    EXPECT_EQ(action("NewSurvivalGameThree"), 1);
    EXPECT_FALSE(level->isFinished());
    level->update();
    EXPECT_TRUE(level->isFinished());
    EXPECT_EQ(level->getNextIndex(), 4);

    if (oldData) setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
