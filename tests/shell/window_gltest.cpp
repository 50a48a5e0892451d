// The shell's GL set-up against the real Mesa context: the state initOpenGLState leaves,
// the projection, the frame, and a full-screen toggle that re-creates the window (and with
// it the GL context) and must leave the same state in the new context.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/manager_ring.h"
#include "engine/core/timing.h"
#include "engine/platform/clock.h"
#include "engine/platform/gl_entry.h"
#include "engine/render/gl_state.h"
#include "engine/render/offscreen_target.h"
#include "flow/game/game.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "shell/main_loop.h"
#include "shell/window.h"

namespace {

bool displayNamed() {
    const char* d = std::getenv("DISPLAY");
    return d && d[0];
}

class FrameRecorder : public qor::Game {
public:
    void draw(const sf::FloatRect& r) override {
        ++frames;
        rect = r;
    }
    int frames = 0;
    sf::FloatRect rect;
};

void expectShellState() {
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_INDEX_ARRAY));
    GLfloat clear[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 0.0f);
    EXPECT_EQ(clear[1], 0.0f);
    EXPECT_EQ(clear[2], 0.0f);
    EXPECT_EQ(clear[3], 1.0f);
}

void expectScreenProjection() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // glOrtho(0, 1024, 768, 0, -10000, 10000), column-major.
    EXPECT_FLOAT_EQ(m[0], 2.0f / 1024);
    EXPECT_FLOAT_EQ(m[5], -2.0f / 768);
    EXPECT_FLOAT_EQ(m[10], -2.0f / 20000);
    EXPECT_FLOAT_EQ(m[12], -1.0f);
    EXPECT_FLOAT_EQ(m[13], 1.0f);
    EXPECT_FLOAT_EQ(m[14], 0.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(projectionScale, 1.0f);
}

void expectGameDefaultsAndOffscreenTarget() {
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    ASSERT_NE(glBindFramebufferEXT, nullptr);
    ASSERT_NE(offscreenFramebuffer, 0u);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

class ShellGL : public ::testing::Test {
protected:
    void SetUp() override {
        if (!displayNamed()) GTEST_SKIP() << "no X display (DISPLAY unset)";
        window = std::make_unique<sf::RenderWindow>();
        createGameWindow(*window, sf::VideoMode(1024, 768, 32), true);
        gameWindow = window.get();
        windowedMode = true;
        theGame = &game;
    }
    void TearDown() override {
        theGame = nullptr;
        gameWindow = nullptr;
        window.reset();
    }
    std::unique_ptr<sf::RenderWindow> window;
    FrameRecorder game;
};

} // namespace

TEST_F(ShellGL, StateProjectionAndFrame) {
    ASSERT_TRUE(window->setActive(true));
    glClearColor(1, 0, 0, 1);
    EXPECT_TRUE(initOpenGLState());
    expectShellState();
    // llvmpipe has GL_EXT_framebuffer_object, so all four entry points are found.
    EXPECT_NE(glGenFramebuffersEXT, nullptr);
    EXPECT_NE(glBindFramebufferEXT, nullptr);
    EXPECT_NE(glFramebufferTexture2DEXT, nullptr);
    EXPECT_NE(glCheckFramebufferStatusEXT, nullptr);

    setupProjection();
    expectScreenProjection();

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    initOpenGLState();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(5, 5, 5);
    renderFrame();
    EXPECT_EQ(game.frames, 1);
    EXPECT_EQ(game.rect, sf::FloatRect(0, 0, 1024, 768));
    GLfloat mv[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    EXPECT_EQ(mv[12], 0.0f);
    GLubyte pixel[4] = {9, 9, 9, 9};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[2], 0);
}

TEST_F(ShellGL, ToggleRecreatesTheWindowWithItsGLState) {
    desktopSize = {1280, 1024};
    fullscreenModeAvailable = true;
    focusFlags = FocusFlags();
    loadSettings(); // the store in memory; nothing is written unless it is deleted
    settingValue(kSettingWindowed) = 1;
    appActive = 1;
    // The old context has the game's defaults, and the capability cache knows it.
    ASSERT_TRUE(window->setActive(true));
    GLState::enable(GL_TEXTURE_2D);
    GLState::enable(GL_BLEND);
    GLState::enable(GL_ALPHA_TEST);

    ASSERT_TRUE(toggleFullscreen());
    EXPECT_FALSE(windowedMode);
    EXPECT_TRUE(focusFlags.fullscreenToggled);
    EXPECT_EQ(appActive, 0);
    EXPECT_EQ(settingValue(kSettingWindowed), 0);
    EXPECT_LT(secondsSinceToggle(), 1.0f);
    ASSERT_TRUE(window->isOpen());
    // The new window's context is current and set up as the old one was: the game's
    // defaults and its off-screen target are made again in it.
    expectShellState();
    expectScreenProjection();
    expectGameDefaultsAndOffscreenTarget();

    ASSERT_TRUE(toggleFullscreen());
    EXPECT_TRUE(windowedMode);
    EXPECT_EQ(settingValue(kSettingWindowed), 1);
    expectShellState();
    expectScreenProjection();
    expectGameDefaultsAndOffscreenTarget();
    settingValue(kSettingWindowed) = 0;
}

TEST_F(ShellGL, CustomCursorIsDrawnOverTheFrameAndLeavesTheGameState) {
    ASSERT_TRUE(window->setActive(true));
    initOpenGLState();
    setupProjection();
    MainLoop loop;
    loop.loadCursor(); // the cursor image of the packed data.bin in the build folder
    sf::Event move{};
    move.type = sf::Event::MouseMoved;
    move.mouseMove.x = 500;
    move.mouseMove.y = 400;
    loop.handleEvent(move);
    loop.applyCursorRule();
    ASSERT_TRUE(loop.customCursorShown()) << "no cursor image in data.bin";

    renderFrame();
    glPushMatrix();
    loop.drawCursor();
    glPopMatrix();

    // Something of the cursor lands around the pointer; far from it the frame stays clear.
    std::vector<GLubyte> around(64 * 64 * 4);
    glReadPixels(500 - 32, 768 - 400 - 32, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, around.data());
    int lit = 0;
    for (size_t i = 0; i < around.size(); i += 4) lit += (around[i] | around[i + 1] | around[i + 2]) != 0;
    EXPECT_GT(lit, 0);
    GLubyte far[4] = {1, 1, 1, 1};
    glReadPixels(50, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, far);
    EXPECT_EQ(far[0] | far[1] | far[2], 0);

    expectShellState();
    expectScreenProjection();
}

namespace {
// A ring member that notes, at each tick, whether a GL context is current.
class ContextProbe : public qor_Sing::TManagerSingleton<ContextProbe> {
public:
    void tick() override { withContext.push_back(glGetString(GL_VERSION) != nullptr); }
    std::vector<bool> withContext;
};
} // namespace

TEST_F(ShellGL, StepsRunWithTheContextCurrentAfterItWasDeactivated) {
    ASSERT_TRUE(window->setActive(true));
    initOpenGLState();
    platform::ManualClock clock(50000);
    platform::setClock(&clock);
    MainLoop loop;
    ASSERT_TRUE(loop.runPass()); // the first pass only takes the time
    {
        ContextProbe probe;
        // As the Closed and LostFocus rows leave it.
        ASSERT_TRUE(window->setActive(false));
        ASSERT_EQ(glGetString(GL_VERSION), nullptr);
        clock.advanceMs(16);
        const int framesBefore = game.frames;
        ASSERT_TRUE(loop.runPass());
        // Once for the pass and once in its one step, both with the window's context.
        EXPECT_EQ(probe.withContext, (std::vector<bool>{true, true}));
        EXPECT_EQ(game.frames, framesBefore + 1);
    }
    platform::setClock(nullptr);
}

TEST_F(ShellGL, AWallClockSetAnHourForwardRunsNoCatchUpSteps) {
    ASSERT_TRUE(window->setActive(true));
    initOpenGLState();
    platform::ManualClock clock(50000);
    platform::setClock(&clock);
    MainLoop loop;
    const u32 gameTimeBefore = gameTimeMs;
    ASSERT_TRUE(loop.runPass());        // the first pass only takes the time
    clock.setMs(50000 + 3600u * 1000u); // the system time is set an hour ahead...
    clock.advanceMs(47);                // ...while 47 ms pass
    ASSERT_TRUE(loop.runPass());
    EXPECT_EQ(gameTimeMs - gameTimeBefore, 2 * fixedStepMs) << "two steps, not 225 000";
    EXPECT_EQ(loop.timer().stepAccumulator, 15u);
    platform::setClock(nullptr);
}
