/*
 * Calls the game object's event, menu and service entry points directly, with no update step or
 * drawing, and reads the results from the fields of contexts placed by hand. Everything goes
 * through the global contextManager, which SetUp creates and the game object's destructor frees. A
 * context put into the manager belongs to the test until shutdown, so a test either deletes it and
 * replaces or clears the pointer, or leaves it for the manager to delete. The script and world
 * interfaces are checked against the same manager, since both point at its services member.
 */
#include "flow/game/game.h"

#include <memory>

#include <gtest/gtest.h>

#include "flow/game/context_manager.h"
#include "flow/touch/touch_region.h"
#include "tests/flow/game/test_contexts.h"
#include "world/game_services.h"

namespace {

// The game object's pointer routing and in-game menu guard, with a manager that has not
// been set up (no GL needed) and test contexts put in by hand.
class GameObject : public ::testing::Test {
protected:
    // Regions left by an earlier test would receive this test's events, so the registry is emptied
    // first. The manager is made by hand because the update step that normally makes it is not run
    // here.
    void SetUp() override {
        TouchRegistry::clear();
        contextManager = new ContextManager();
        game = std::make_unique<qor::Game>();
    }
    // The game object's shutdown frees the manager and the touch regions.
    void TearDown() override { game.reset(); }

    // The state is written directly, without changeState, and whatever was current before is
    // overwritten without being deleted; the caller keeps charge of both. The index is 10 for each
    // context made here.
    testctx::TestContext* makeCurrent(int type, int state) {
        auto* c = new testctx::TestContext(journal, "ctx", type, 10);
        c->state = state;
        contextManager->current = c;
        return c;
    }

    // Declared before the game so that it is destroyed after it: contexts freed by the shutdown
    // still write to the journal from their destructors.
    testctx::Journal journal;
    std::unique_ptr<qor::Game> game;
};

struct Recorder : qor::ITouchable {
    void onTouchDown(float, float) override { ++downs; }
    void onTouchUp(float, float) override { ++ups; }
    void onHoverEnter() override { ++hovers; }
    int downs = 0, ups = 0, hovers = 0;
};

// Names must match exactly. Of the six events inside the rectangle, the press and the drag each
// count as a down, giving 2, and the release gives the one up; the lower-case name and the one
// with a trailing space do nothing.
TEST_F(GameObject, EventsAreRoutedByName) {
    Recorder r;
    r.setRect(0, 0, 100, 100);
    const float inside[2] = {50, 50};
    const float outside[2] = {300, 400};
    game->onEvent("onMouseDown", inside);
    game->onEvent("onMouseDragged", inside);
    game->onEvent("onMouseUp", inside);
    game->onEvent("onMouseMove", inside);
    game->onEvent("onmousedown", inside);
    game->onEvent("onMouseDown ", inside);
    EXPECT_EQ(r.downs, 2);
    EXPECT_EQ(r.ups, 1);
    EXPECT_EQ(r.hovers, 0) << "moves reach the regions through the loop's hover, not here";
    // This point lies outside the 100 by 100 region, so the press becomes the fire position. The
    // differing 300 and 400 would show swapped coordinates.
    game->onEvent("onMouseDown", outside);
    EXPECT_EQ(pointerFirePos.x, 300.0f);
    EXPECT_EQ(pointerFirePos.y, 400.0f);
}

TEST_F(GameObject, InGameMenuOpensOnlyOnARunningLevel) {
    testctx::TestContext* level = makeCurrent(kContextTypeGame, kContextRunning);
    game->openInGameMenu();
    EXPECT_TRUE(contextManager->paused);
    EXPECT_EQ(level->state, kContextPaused);
    EXPECT_EQ(level->pauseMenu, "in_game_menu");

    // Already paused (by the manager, or the level itself): nothing changes.
    level->pauseMenu.clear();
    game->openInGameMenu();
    EXPECT_EQ(level->pauseMenu, "");
    // Only the manager's flag is lifted, leaving the level's own Paused state as the one thing
    // that can refuse the menu.
    contextManager->paused = false;
    game->openInGameMenu();
    EXPECT_EQ(level->pauseMenu, "") << "a paused level keeps its menu";
    EXPECT_FALSE(contextManager->paused);
    // current keeps the old address until the next makeCurrent, so nothing may use the manager's
    // context in between.
    delete level;

    testctx::TestContext* menu = makeCurrent(kContextTypeMenu, kContextRunning);
    game->openInGameMenu();
    EXPECT_FALSE(contextManager->paused);
    EXPECT_EQ(menu->state, kContextRunning);
    delete menu;

    // While switching the manager is paused.
    testctx::TestContext* leaving = makeCurrent(kContextTypeGame, kContextLeaving);
    contextManager->paused = contextManager->switching = true;
    game->openInGameMenu();
    EXPECT_EQ(leaving->state, kContextLeaving);
    delete leaving;
    contextManager->current = nullptr;
    game->openInGameMenu(); // no current context

    // The pointer is put back at the end so that the shutdown in TearDown finds the manager and
    // frees it.
    ContextManager* manager = contextManager;
    contextManager = nullptr;
    game->openInGameMenu(); // before the first update step made the manager
    contextManager = manager;
}

TEST_F(GameObject, ScriptGlueReachesTheCurrentContext) {
    ASSERT_EQ(scriptGameLink, &contextManager->services);
    EXPECT_FALSE(scriptGameLink->isGameContextCurrent());
    scriptGameLink->finishCurrentContext(12); // no context: nothing

    testctx::TestContext* menu = makeCurrent(kContextTypeMenu, kContextRunning);
    EXPECT_FALSE(scriptGameLink->isGameContextCurrent());
    scriptGameLink->setPauseMenu("shop", true);
    EXPECT_EQ(menu->pauseMenu, "") << "menus have no pause menu";
    delete menu;

    testctx::TestContext* level = makeCurrent(kContextTypeGame, kContextRunning);
    EXPECT_TRUE(scriptGameLink->isGameContextCurrent());
    scriptGameLink->setPauseMenu("shop", true);
    EXPECT_EQ(level->pauseMenu, "shop");
    // Pausing through the link reaches the context as well as the manager, so the finish that
    // follows starts from Paused, and that is what previousState records.
    scriptGameLink->pauseManager();
    EXPECT_EQ(level->state, kContextPaused);
    scriptGameLink->finishCurrentContext(12);
    EXPECT_TRUE(level->isFinished());
    EXPECT_EQ(level->getNextIndex(), 12);
    EXPECT_EQ(level->previousState, kContextPaused);
    delete level;
    // The level is already deleted, and the shutdown would delete it a second time through this
    // pointer.
    contextManager->current = nullptr;
}

TEST_F(GameObject, WorldCodeReachesTheContextsThroughGameServices) {
    ASSERT_EQ(gameServices, &contextManager->services);
    EXPECT_EQ(gameServices->particlePool(), nullptr) << "no context yet";
    EXPECT_FALSE(gameServices->isGameContextCurrent());
    EXPECT_FALSE(gameServices->hasLoadingContext());
    // With no context at all the difficulty is 0, which tells this case from the 1 reported below
    // while a level loads.
    EXPECT_EQ(gameServices->loadingContextDifficulty(), 0);

    // A menu shows while a survival level loads behind the loading screen.
    testctx::TestContext* menu = makeCurrent(kContextTypeMenu, kContextLeaving);
    menu->setNextIndex(12);
    auto* level = new testctx::TestContext(journal, "level", kContextTypeGame, 12);
    level->contextMode = kContextModeSurvival;
    // From here the two groups of queries must differ: the current ones answer for the menu with
    // index 10, the loading ones for the level in next.
    contextManager->next = level;
    contextManager->paused = contextManager->switching = true;
    EXPECT_EQ(gameServices->particlePool(), nullptr) << "a menu has no pool";
    EXPECT_FALSE(gameServices->isGameContextCurrent());
    EXPECT_TRUE(gameServices->isManagerPaused());
    EXPECT_TRUE(gameServices->isManagerSwitching());
    EXPECT_EQ(gameServices->currentContextIndex(), 10);
    EXPECT_EQ(gameServices->currentContextMode(), kContextModeCampaign);
    EXPECT_EQ(gameServices->currentNextIndex(), 12);
    EXPECT_TRUE(gameServices->hasLoadingContext());
    EXPECT_EQ(gameServices->loadingContextMode(), kContextModeSurvival) << "the level being loaded";
    EXPECT_EQ(gameServices->loadingContextDifficulty(), 1);

    // The switch is over: the level is current.
    delete menu;
    contextManager->current = level;
    // next is cleared as the level moves to current, so the manager holds it once and deletes it
    // once.
    contextManager->next = nullptr;
    contextManager->paused = contextManager->switching = false;
    EXPECT_EQ(gameServices->particlePool(), &level->particles);
    EXPECT_TRUE(gameServices->isGameContextCurrent());
    EXPECT_FALSE(gameServices->isManagerSwitching());
    EXPECT_EQ(gameServices->currentContextIndex(), 12);
    EXPECT_EQ(gameServices->currentContextMode(), kContextModeSurvival);
    EXPECT_FALSE(gameServices->hasLoadingContext());
    EXPECT_EQ(gameServices->loadingContextMode(), kContextModeSurvival) << "outside a switch: the current one";

    // The game object's shutdown deletes the manager (and the level with it): no services.
    game.reset();
    // The services live inside the manager, so a pointer kept past its deletion would dangle.
    EXPECT_EQ(gameServices, nullptr);
}

} // namespace
