/*
 * Drives a real ContextManager frame by frame on a hand-moved clock, with contexts that a test
 * factory makes and that write what happens to them into a journal. A test ends the current
 * context with finish(index); the next step starts the switch, in which the old context leaves
 * while the new one loads behind a loading screen, and a later step swaps them. The tests read the
 * manager's own fields and the journal to check the order of these steps, what is carried from
 * level to level, the music, pausing, and who deletes what.
 */
#include "flow/game/context_manager.h"

#include <algorithm>
#include <memory>

#include <SFML/Audio/Music.hpp>
#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/sprite_batch.h"
#include "flow/game/loading_screen.h"
#include "flow/touch/touch_region.h"
#include "tests/flow/game/flow_fixture.h"
#include "tests/flow/game/test_contexts.h"
#include "tests/support/gl_window.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace {

using testctx::TestContext;

class ContextManagerGl : public GlTest {
protected:
    // The archive is written and the clock and factory are in place before the manager exists,
    // because setup() already requests the splash menu and starts the switch to it.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        flowfix::addFlowMembers(archive);
        archive.write();
        platform::setClock(&clock);
        factory = std::make_unique<testctx::TestFactory>(journal);
        thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
        manager = new ContextManager();
        contextManager = manager;
        manager->setup();
    }
    // The manager goes first, while the player, factory and clock its contexts may use are still
    // there; textures are purged last, once their users are gone.
    void TearDown() override {
        if (IsSkipped()) return;
        closeManager();
        EntityRegistery::ClearRegistry();
        delete thePlayer;
        thePlayer = nullptr;
        factory.reset();
        platform::setClock(nullptr);
        purgeUnreferencedTextures();
    }

    // May be called twice: a test that closes the manager itself leaves null behind, so the call
    // in TearDown deletes nothing.
    void closeManager() {
        delete manager;
        manager = nullptr;
        contextManager = nullptr;
    }
    // The clock moves before the update, so each update sees one more frame of time.
    void step() {
        clock.advanceMs(flowfix::kFrameMs);
        manager->update();
    }
    // The unchecked cast holds only because the contexts here come from the TestFactory; the
    // result is null when the manager has no such context.
    TestContext* current() { return static_cast<TestContext*>(manager->current); }
    TestContext* next() { return static_cast<TestContext*>(manager->next); }
    // Steps until the switch is over (at most `limit` steps); returns the steps taken.
    int stepUntilSwapped(int limit = 50) {
        // Reaching the limit is not reported as a failure; the caller's later checks have to
        // notice a switch that is still running.
        int n = 0;
        while (manager->switching && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // From the start to a running level 10.
    TestContext* runLevel10() {
        stepUntilSwapped();
        current()->finish(10);
        // finish() is only acted on by the next update. Without this step the manager would not be
        // switching yet, and the wait below would return at once.
        step();
        stepUntilSwapped();
        return current();
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(journal.lines.begin(), journal.lines.end(), line));
    }

    ArchiveFixture archive;
    platform::ManualClock clock{20000};
    // The factory is built on this journal, so changing loadSteps or leaveSteps here also affects
    // contexts made later.
    testctx::Journal journal;
    std::unique_ptr<testctx::TestFactory> factory;
    ContextManager* manager = nullptr;
};

TEST_F(ContextManagerGl, SplashBecomesCurrentOnTheStepAfterItLoads) {
    // setup itself freed the regions made before it and left a switch to the splash menu.
    EXPECT_TRUE(manager->switching);
    EXPECT_TRUE(manager->paused);
    ASSERT_NE(next(), nullptr);
    EXPECT_EQ(next()->name, "splash_screen");
    EXPECT_EQ(next()->state, kContextLoading);
    EXPECT_TRUE(manager->loadingScreen->isDone()) << "no picture before the splash";
    next()->loadLeft = 3;

    // With loadLeft at 3, the third step ends the load and leaves the splash paused; the swap
    // waits for the fourth, which also sets it running.
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(manager->current, nullptr) << "step " << i;
    }
    EXPECT_EQ(next()->state, kContextPaused);
    step();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->name, "splash_screen");
    EXPECT_EQ(current()->state, kContextRunning);
    EXPECT_EQ(current()->previousState, kContextPaused);
    EXPECT_EQ(manager->next, nullptr);
    EXPECT_EQ(manager->loadingScreen, nullptr) << "the swapped-out screen is not left dangling";
    EXPECT_FALSE(manager->switching);
    EXPECT_FALSE(manager->paused);
    EXPECT_EQ(current()->pauseMenu, "") << "only levels open on their start screen";
}

TEST_F(ContextManagerGl, SwitchRunsBothUntilLeftAndPausedThenPlaysTheScreenOut) {
    stepUntilSwapped();
    // These are set before finish(10) so that they apply to the coming switch, and the lines are
    // cleared so that the updates the splash ran while loading are not counted.
    journal.loadSteps = 2;
    journal.leaveSteps = 4;
    journal.lines.clear();
    current()->finish(10);
    step();
    ASSERT_NE(next(), nullptr);
    EXPECT_EQ(current()->state, kContextLeaving);
    EXPECT_EQ(next()->state, kContextLoading);
    ASSERT_EQ(factory->requests.size(), 1u);
    EXPECT_EQ(factory->requests[0].mapPath, "map10.bin");
    EXPECT_EQ(factory->requests[0].mapDropRatePath, "drop10.lua");
    EXPECT_EQ(factory->requests[0].transitionTextID, 7);
    EXPECT_EQ(manager->container->getLoadIndex(), std::string("p10"));

    int steps = 1;
    // Loading needs 2 steps and leaving 4, so the level is ready early and waits, still updated,
    // for the splash. The screen must not be released until both are done.
    while (!(current()->state == kContextLeft && next()->state == kContextPaused)) {
        EXPECT_NE(manager->loadingScreen->releaseValue, kLoadingHoldValue) << "released early, step " << steps;
        step();
        ++steps;
        ASSERT_LT(steps, 10);
    }
    EXPECT_EQ(count("splash_screen.update"), 4);
    EXPECT_EQ(count("level10.update"), 4) << "both run one step each per update";
    EXPECT_FALSE(manager->loadingScreen->isDone());

    // Kept because the swap moves this pointer from next to current, and the same object must turn
    // up there.
    TestContext* level = next();
    const int toSwap = stepUntilSwapped();
    EXPECT_GE(toSwap, 2) << "the loading screen plays out before the swap";
    EXPECT_EQ(count("splash_screen.update"), 4) << "neither is stepped while the screen plays out";
    EXPECT_EQ(count("level10.update"), 4);
    EXPECT_EQ(current(), level);
    EXPECT_EQ(count("splash_screen.deleted"), 1);
    EXPECT_EQ(level->state, kContextPaused) << "a level opens paused on its start screen";
    EXPECT_EQ(level->previousState, kContextRunning);
    EXPECT_EQ(level->pauseMenu, "ingame_start_screen");
    EXPECT_FALSE(manager->paused);
    EXPECT_EQ(manager->loadingScreen, nullptr);
}

TEST_F(ContextManagerGl, CarryOverOnlyBetweenLevelsWithALivingPlayer) {
    // From the splash menu: rebuilt.
    stepUntilSwapped();
    current()->finish(10);
    step();
    // loadStep tells the two ways apart: a rebuilt level starts at 0, while one that takes over
    // the player and HUD starts at 2.
    EXPECT_EQ(next()->loadStep, 0);
    EXPECT_EQ(count("level10.reattach"), 0);
    stepUntilSwapped();

    // Level to level with the player alive: the HUD and the player move on.
    TestContext* old = current();
    Drawable* hud = old->countedHud.get();
    ASSERT_NE(hud, nullptr);
    thePlayer->progress = 50; // past the level that boosts a carried-over player
    old->finish(11);
    step();
    EXPECT_EQ(next()->loadStep, 2);
    EXPECT_EQ(old->loadStep, 2);
    EXPECT_TRUE(thePlayer->permanentModifiers) << "the level boost";
    EXPECT_EQ(next()->countedHud.get(), hud);
    EXPECT_EQ(old->countedHud, nullptr);
    EXPECT_EQ(count("level11.reattach"), 1);
    const auto& listed = EntityRegistery::entities();
    EXPECT_NE(std::find(listed.begin(), listed.end(), thePlayer), listed.end()) << "registered again";
    stepUntilSwapped();
    EXPECT_EQ(journal.hudsDeleted, 1) << "the splash had none; level 10's moved on";

    // Level to level with the player dead: rebuilt, each level keeps its own HUD.
    thePlayer->health = 0;
    // Set before finish(12), since the choice between carrying over and rebuilding is made when
    // the switch starts.
    current()->finish(12);
    step();
    EXPECT_EQ(next()->loadStep, 0);
    EXPECT_NE(current()->countedHud, nullptr);
    EXPECT_EQ(count("level12.reattach"), 0);
}

TEST_F(ContextManagerGl, NoCarryOverIntoAContextThatIsNotALevel) {
    TestContext* old = runLevel10();
    // Changed only after level 10 is running, so the context being left is a level and just the
    // new one is plain.
    factory->levelType = kContextTypePlain;
    old->finish(11);
    step();
    EXPECT_EQ(next()->loadStep, 0);
    EXPECT_EQ(old->loadStep, 0);
    EXPECT_NE(old->countedHud, nullptr) << "the level keeps its HUD";
    EXPECT_EQ(count("level11.reattach"), 0);
}

// The switch to 99 still goes ahead: the factory is asked for index 99, but with the paths and
// text that level 10 left in the container.
TEST_F(ContextManagerGl, FailingTransitionKeepsTheContainer) {
    runLevel10();
    current()->finish(99);
    step();
    ASSERT_EQ(factory->requests.size(), 2u);
    EXPECT_EQ(factory->requests[1].index, 99);
    EXPECT_EQ(factory->requests[1].mapPath, "map10.bin") << "the previous paths are reused";
    EXPECT_EQ(factory->requests[1].transitionTextID, 7);
}

TEST_F(ContextManagerGl, MusicStartsOnceAtTheFirstUpdate) {
    EXPECT_EQ(manager->music.stream, nullptr);
    step();
    ASSERT_NE(manager->music.stream, nullptr);
    sf::Music* first = manager->music.stream;
    EXPECT_EQ(first->getStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(first->getLoop());
    step();
    step();
    EXPECT_EQ(manager->music.stream, first);

    // A level's own track replaces it; a path too short to name a file is skipped.
    manager->playMusic("game/data/audio/music/winter.wav");
    EXPECT_NE(manager->music.stream, nullptr);
    sf::Music* second = manager->music.stream;
    manager->playMusic("ab");
    EXPECT_EQ(manager->music.stream, second);
    // Unlike the too short path, which leaves the running stream alone, a missing file does end
    // the music: a stream is there but does not play.
    manager->playMusic("game/data/audio/music/missing.ogg");
    EXPECT_NE(manager->music.stream->getStatus(), sf::SoundSource::Playing) << "no file, no music";
}

TEST_F(ContextManagerGl, WithoutASoundDeviceNoMusicStreamIsMade) {
    SoundManager silent(makeSfmlVoice, false);
    SoundManager* const before = soundManager;
    // The global points at a local object until the last line restores it. The checks between are
    // EXPECTs, which do not return early, so the restore is always reached before TearDown.
    soundManager = &silent;
    step();
    // The start counts as done even though no stream was made.
    EXPECT_TRUE(manager->musicStarted);
    EXPECT_EQ(manager->music.stream, nullptr);
    manager->playMusic("game/data/audio/music/winter.ogg");
    EXPECT_EQ(manager->music.stream, nullptr);
    soundManager = before;
}

TEST_F(ContextManagerGl, PauseOnlyWhenNeitherSwitchingNorPaused) {
    stepUntilSwapped();
    journal.leaveSteps = 5;
    current()->finish(10);
    step();
    ASSERT_TRUE(manager->switching);
    TestContext* leaving = current();
    manager->pause();
    EXPECT_EQ(leaving->state, kContextLeaving);
    stepUntilSwapped();

    TestContext* level = current();
    level->resume(); // dismiss the start screen
    ASSERT_EQ(level->state, kContextRunning);
    manager->pause();
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->state, kContextPaused);
    // Resuming the level directly does not clear the manager's own paused flag, so the second
    // pause() returns without touching the level, which stays running.
    level->resume();
    manager->pause(); // already paused: nothing
    EXPECT_EQ(level->state, kContextRunning);
}

TEST_F(ContextManagerGl, ClosingDuringASwitchFreesEverythingOnce) {
    runLevel10();
    journal.leaveSteps = 100; // the old level is still leaving when the window closes
    current()->finish(11);
    step();
    ASSERT_NE(manager->next, nullptr);
    ASSERT_NE(static_cast<TestContext*>(manager->next)->countedHud, nullptr) << "carried over";
    // The splash was already deleted at its swap, so the counts are compared as differences: two
    // contexts, levels 10 and 11, but one HUD between them.
    const int before = journal.contextsDeleted;
    const int hudsBefore = journal.hudsDeleted;
    closeManager();
    EXPECT_EQ(journal.contextsDeleted - before, 2);
    EXPECT_EQ(journal.hudsDeleted - hudsBefore, 1) << "the carried HUD is deleted by its new owner only";
    EXPECT_EQ(count("level10.unloadAll"), 1);
    EXPECT_EQ(count("level11.unloadAll"), 1);
    EXPECT_EQ(spriteBatch, nullptr);
    EXPECT_TRUE(TouchRegistry::validate());
}

TEST_F(ContextManagerGl, AContextBeingDeletedIsNoLongerCurrent) {
    // At the swaps (the splash menu, then level 10) and when the manager closes mid-switch
    // (level 11, then level 12).
    runLevel10();
    current()->finish(11);
    step();
    stepUntilSwapped();
    current()->finish(12);
    step();
    closeManager();
    // The splash and level 10 are deleted at their swaps, levels 11 and 12 by the closing manager,
    // which makes four.
    EXPECT_EQ(journal.contextsDeleted, 4);
    EXPECT_EQ(journal.deletedWhileCurrent, 0);
}

TEST_F(ContextManagerGl, SecondSwitchAfterASwapMakesItsOwnScreen) {
    runLevel10();
    current()->finish(11);
    step();
    // The swap to level 10 cleared the pointer, so a screen found here was made for this switch,
    // and it must start unfinished.
    ASSERT_NE(manager->loadingScreen, nullptr);
    EXPECT_FALSE(manager->loadingScreen->isDone());
    stepUntilSwapped();
    EXPECT_EQ(current()->index, 11);
    EXPECT_EQ(manager->loadingScreen, nullptr);
}

} // namespace
