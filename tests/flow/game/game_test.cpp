#include "flow/game/game.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "flow/game/context_manager.h"
#include "flow/touch/touch_region.h"
#include "tests/flow/game/test_contexts.h"

namespace {

TEST(IsoViewMatrix, MatchesTheClosedForm) {
    float m[16];
    buildIsoViewMatrix(m);
    const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f), r6 = std::sqrt(6.0f);
    const float expected[16] = {r2 / 2, r2 / 4, -r6 / 4, 0, 0, -r3 / 2, -0.5f, 0,
                                -r2 / 2, r2 / 4, -r6 / 4, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6f) << "element " << i;
}

class ScreenShake : public ::testing::Test {
protected:
    void SetUp() override {
        clearScreenShakes();
        shakeFrame = 0;
    }
    void TearDown() override { clearScreenShakes(); }
};

TEST_F(ScreenShake, OneShakeStartsStillAndFadesOverTwentyFrames) {
    addScreenShake(4.0f, 10);
    const vec3 first = screenShakeOffset(screenShakeSum(), shakeFrame);
    EXPECT_EQ(first.x, 0.0f);
    EXPECT_EQ(first.y, 0.0f);
    for (int frame = 0; frame < 19; ++frame) decayScreenShakes();
    EXPECT_NEAR(shakeMagnitude[0], 0.2f, 1e-4f);
    EXPECT_GT(shakeMagnitude[0], 0.0f) << "still busy after 19 frames";
    decayScreenShakes();
    EXPECT_EQ(shakeMagnitude[0], 0.0f) << "the 20th frame frees the slot";
    EXPECT_EQ(shakeFrame, 20);
    addScreenShake(1.0f, 5);
    EXPECT_EQ(shakeMagnitude[0], 1.0f) << "the freed slot is taken again";
    EXPECT_EQ(shakeMagnitude[1], 0.0f);
}

TEST_F(ScreenShake, OffsetSwingsAndFallsWithTime) {
    struct Case {
        float sum;
        int frame;
    } cases[] = {{4, 1}, {4, 2}, {2.5f, 7}, {10, 30}};
    for (const Case& c : cases) {
        const float t = static_cast<float>(c.frame);
        const float a = c.sum * std::sin(t) / t;
        const vec3 o = screenShakeOffset(c.sum, c.frame);
        EXPECT_NEAR(o.x, a * std::sin(t) * std::cos(t), 1e-5f) << c.frame;
        EXPECT_NEAR(o.y, a * std::sin(t) * std::sin(t), 1e-5f) << c.frame;
        EXPECT_EQ(o.z, 0.0f);
    }
}

TEST_F(ScreenShake, TwoShakesAddAndFadeByTheirOwnDurations) {
    addScreenShake(4.0f, 10);
    addScreenShake(2.0f, 4);
    EXPECT_FLOAT_EQ(screenShakeSum(), 6.0f);
    decayScreenShakes();
    EXPECT_FLOAT_EQ(shakeMagnitude[0], 3.8f);
    EXPECT_FLOAT_EQ(shakeMagnitude[1], 1.5f);
}

TEST_F(ScreenShake, DurationZeroNeverFades) {
    addScreenShake(3.0f, 0);
    for (int i = 0; i < 100; ++i) decayScreenShakes();
    EXPECT_EQ(shakeMagnitude[0], 3.0f);
    clearScreenShakes();
    EXPECT_EQ(shakeMagnitude[0], 0.0f);
}

TEST_F(ScreenShake, FrameCountStopsAtItsMaximum) {
    addScreenShake(3.0f, 0);
    shakeFrame = std::numeric_limits<int>::max() - 1;
    decayScreenShakes();
    decayScreenShakes();
    EXPECT_EQ(shakeFrame, std::numeric_limits<int>::max());
    const vec3 o = screenShakeOffset(screenShakeSum(), shakeFrame);
    EXPECT_LT(std::fabs(o.x), 1e-6f);
    EXPECT_LT(std::fabs(o.y), 1e-6f);
}

TEST_F(ScreenShake, TheThirtyFirstIsDroppedButRestartsTheSwing) {
    for (int i = 0; i < kScreenShakeCount; ++i) addScreenShake(1.0f + i, 10);
    decayScreenShakes();
    decayScreenShakes();
    const float before = screenShakeSum();
    addScreenShake(100.0f, 10);
    EXPECT_EQ(shakeFrame, 0);
    EXPECT_FLOAT_EQ(screenShakeSum(), before);
}

// The game object's pointer routing and in-game menu guard, with a manager that has not
// been set up (no GL needed) and test contexts put in by hand.
class GameObject : public ::testing::Test {
protected:
    void SetUp() override {
        TouchRegistry::clear();
        contextManager = new ContextManager();
        game = std::make_unique<qor::Game>();
    }
    // The game object's shutdown frees the manager and the touch regions.
    void TearDown() override { game.reset(); }

    testctx::TestContext* makeCurrent(int type, int state) {
        auto* c = new testctx::TestContext(journal, "ctx", type, 10);
        c->state = state;
        contextManager->current = c;
        return c;
    }

    testctx::Journal journal;
    std::unique_ptr<qor::Game> game;
};

struct Recorder : qor::ITouchable {
    void onTouchDown(float, float) override { ++downs; }
    void onTouchUp(float, float) override { ++ups; }
    void onHoverEnter() override { ++hovers; }
    int downs = 0, ups = 0, hovers = 0;
};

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
    contextManager->paused = false;
    game->openInGameMenu();
    EXPECT_EQ(level->pauseMenu, "") << "a paused level keeps its menu";
    EXPECT_FALSE(contextManager->paused);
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

    ContextManager* manager = contextManager;
    contextManager = nullptr;
    game->openInGameMenu(); // before the first update step made the manager
    contextManager = manager;
}

TEST_F(GameObject, ScriptGlueReachesTheCurrentContext) {
    ASSERT_EQ(scriptGameLink, &contextManager->scriptLink);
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
    scriptGameLink->pauseContextManager();
    EXPECT_EQ(level->state, kContextPaused);
    scriptGameLink->finishCurrentContext(12);
    EXPECT_TRUE(level->isFinished());
    EXPECT_EQ(level->getNextIndex(), 12);
    EXPECT_EQ(level->previousState, kContextPaused);
    delete level;
    contextManager->current = nullptr;
}

} // namespace
