// The game object stepped as the main loop steps it, with test contexts behind the context
// manager: the game start with its off-screen target, what each frame draws, and the shutdown
// when the window closes in the middle of a level-to-level switch (run under the sanitizers,
// which report any double or missed free).
#include "flow/game/game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "engine/platform/gl_entry.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sprite_batch.h"
#include "flow/game/context_manager.h"
#include "flow/game/loading_screen.h"
#include "flow/touch/touch_region.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "shell/main_loop.h"
#include "shell/window.h"
#include "tests/flow/game/flow_fixture.h"
#include "tests/flow/game/test_contexts.h"
#include "tests/support/gl_window.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace {

using testctx::TestContext;

// Each test gets a private save folder, a manual clock and a factory that makes test contexts, all
// in place before the game object exists. The journal is declared ahead of the factory and the
// contexts write to it from their destructors, so it has to outlive both.
class GameGl : public GlTest {
protected:
    // A skip raised in the base SetUp doesn't stop this function by itself, hence the explicit
    // return; TearDown makes the same check because nothing below was built in that case.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        // A save folder of this test's own: the shutdown writes "settings.bin" into it.
        std::string pattern = (std::filesystem::temp_directory_path() / "dvgame-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer it is given, so pattern must be a
        // writable string and is copied into saveRoot only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveRoot = pattern;
        setenv("XDG_DATA_HOME", saveRoot.c_str(), 1);
        flowfix::addFlowMembers(archive);
        archive.write();
        platform::setClock(&clock);
        factory = std::make_unique<testctx::TestFactory>(journal);
        loadSettings();
        appActive = 1;
        game = new qor::Game();
        theGame = game;
        game->initGL();
    }
    // The game goes first, while the test makers, the clock and the save folder it may still use
    // are in place. A test that has already closed its game is fine here, since deleting null does
    // nothing. The clock is a member of the fixture, so the global pointer to it must be dropped
    // before the fixture dies.
    void TearDown() override {
        if (IsSkipped()) return;
        closeGame();
        factory.reset();
        platform::setClock(nullptr);
        purgeUnreferencedTextures();
        std::error_code ec;
        std::filesystem::remove_all(saveRoot, ec);
    }

    // theGame is cleared only after the delete, so code run by the destructor still finds the
    // object through it.
    void closeGame() {
        delete game;
        game = nullptr;
        theGame = nullptr;
    }
    // One pass of the loop with one fixed step.
    void pass() {
        // The manual clock moves only when told to, so it is advanced before update for the step
        // to see time go by.
        clock.advanceMs(flowfix::kFrameMs);
        game->update();
        testgl::beginFrame();
        game->draw(sf::FloatRect(0, 0, 1024, 768));
    }
    // A missing manager counts as not swapped yet, because the first update step is what makes it.
    // The limit of 50 passes turns a switch that never ends into a failed assertion instead of a
    // hang.
    void passUntilSwapped() {
        for (int n = 0; n < 50 && (!contextManager || contextManager->switching); ++n) pass();
        ASSERT_FALSE(contextManager->switching);
    }
    // The plain cast holds because the factory makes both menus and levels as TestContext.
    TestContext* current() { return static_cast<TestContext*>(contextManager->current); }
    // Whole lines are compared, so "level10.draw" doesn't count "level10.drawInterface" or another
    // context's draw.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(journal.lines.begin(), journal.lines.end(), line));
    }

    std::filesystem::path saveRoot;
    ArchiveFixture archive;
    platform::ManualClock clock{30000};
    testctx::Journal journal;
    std::unique_ptr<testctx::TestFactory> factory;
    qor::Game* game = nullptr;
};

TEST_F(GameGl, StartPrintsItsLinesInOrderAndMakesTheOffscreenTarget) {
    // A second game start after the first one's shutdown, with the framebuffer entry points
    // fetched as the shell fetches them.
    closeGame();
    // The shutdown just above left the global settings null, so they are loaded again before the
    // second game is built.
    loadSettings();
    initOpenGLState();
    ASSERT_NE(glGenFramebuffersEXT, nullptr) << "the test's GL has GL_EXT_framebuffer_object";
    testing::internal::CaptureStdout();
    game = new qor::Game();
    theGame = game;
    game->initGL();
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    const char* lines[] = {"Setting default user data\n",
                           "Initializing Sound\n",
                           "Initializing Localization\n",
                           "Gett profile user settings\n",
                           "Reading Save Data\n",
                           "Constructing player\n",
                           "In adventure mode..\n",
                           "Setting up FBO\n",
                           "Generating Texture Information \n",
                           "Creating Texture Memory \n",
                           "Generating Frame Buffer \n",
                           "Binding Frame Buffer \n",
                           "Associate Texture with FBO \n",
                           "Clear Texture Bind \n",
                           "Check Status \n",
                           "Finished init\n"};
    // Each search starts one past the previous hit, which enforces the order while allowing other
    // output in between. If "Reading Save Data" came out after "Constructing player", the search
    // for the latter would still succeed only from beyond the former, and the next line of the
    // list would have to follow that.
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << out;
        at = found + 1;
    }
    EXPECT_EQ(out.find("Failed to creat FBO"), std::string::npos) << out;
    EXPECT_EQ(gameInitialized, 1);
    ASSERT_NE(thePlayer, nullptr);

    ASSERT_NE(offscreenTexture, 0u);
    ASSERT_NE(offscreenFramebuffer, 0u);
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, offscreenTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(w, kOffscreenSize);
    EXPECT_EQ(h, kOffscreenSize);
    // Starting from -1 keeps a query that writes nothing from passing as framebuffer 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0) << "the start leaves the window's framebuffer bound";
    // The status call reports on the framebuffer bound at that moment, so the target is bound for
    // the check and the window's is put back after it.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(GameGl, EachFrameDrawsTheLoadingScreenOrTheCurrentContextByItsKind) {
    pass(); // the first step makes the manager; nothing is current yet
    ASSERT_NE(contextManager, nullptr);
    passUntilSwapped();
    pass();
    EXPECT_GE(count("splash_screen.interface"), 1) << "a menu draws its interface pass";
    EXPECT_EQ(count("splash_screen.draw"), 0);

    // finish only records index 10 and marks the menu finished; the manager acts on it in the next
    // pass, which starts the switch.
    current()->finish(10);
    journal.lines.clear();
    pass();
    ASSERT_TRUE(contextManager->switching);
    ASSERT_NE(contextManager->loadingScreen, nullptr);
    // The step and the draw are taken apart here because update logs lines too; only the draw may
    // add none. The loop leaves before drawing once the switch is over, as the new level would
    // then log its own draw.
    for (int n = 0; n < 50 && contextManager->switching; ++n) {
        clock.advanceMs(flowfix::kFrameMs);
        game->update();
        if (!contextManager->switching) break;
        const size_t before = journal.lines.size();
        testgl::beginFrame();
        game->draw(sf::FloatRect(0, 0, 1024, 768));
        EXPECT_EQ(journal.lines.size(), before) << "only the loading screen shows while switching";
    }
    ASSERT_FALSE(contextManager->switching);

    journal.lines.clear();
    // A single draw with no step before it, so the count below is exactly 1.
    game->draw(sf::FloatRect(0, 0, 1024, 768));
    EXPECT_EQ(count("level10.draw"), 1) << "a level draws under the camera";
    EXPECT_EQ(count("level10.interface"), 0) << "its own draw runs its interface pass";
}

TEST_F(GameGl, ClosingDuringALevelSwitchFreesEverythingOnceAndSavesLast) {
    passUntilSwapped();
    current()->finish(10);
    pass();
    passUntilSwapped();
    ASSERT_EQ(current()->index, 10);
    ASSERT_NE(thePlayer, nullptr);

    // A context reads leaveSteps at its first leaving step, so this must be set before the pass
    // below. Level 10 then counts down from 100 and is nowhere near done after one pass.
    journal.leaveSteps = 100; // level 10 is still leaving when the window closes
    current()->finish(11);
    pass();
    ASSERT_TRUE(contextManager->switching);
    ASSERT_NE(static_cast<TestContext*>(contextManager->next)->countedHud, nullptr) << "the HUD was carried over";
    // A setting changed while the contexts go is still saved.
    journal.atDeletion = [](TestContext& c) {
        // Level 11's destructor runs this, so 37 reaches the file only if the settings are saved,
        // and freed, after the contexts are deleted.
        if (c.index == 11) settingValue(kSettingMusic) = 37;
    };
    // Differences are used because earlier deletions already count: the splash menu is gone, and
    // level 11's own counted HUD is destroyed when adoptHud moves level 10's over it.
    const int contextsBefore = journal.contextsDeleted;
    const int hudsBefore = journal.hudsDeleted;

    closeGame();
    EXPECT_EQ(journal.contextsDeleted - contextsBefore, 2);
    EXPECT_EQ(journal.hudsDeleted - hudsBefore, 1) << "the carried HUD goes with its new owner only";
    // Not a difference: this must stay zero for the whole run, the splash menu's deletion
    // included.
    EXPECT_EQ(journal.deletedWhileCurrent, 0);
    EXPECT_EQ(contextManager, nullptr);
    EXPECT_EQ(spriteBatch, nullptr);
    EXPECT_EQ(thePlayer, nullptr);
    EXPECT_EQ(gameInitialized, 0);
    EXPECT_EQ(settings, nullptr);
    EXPECT_EQ(sharedFileData, nullptr);
    EXPECT_TRUE(EntityRegistery::entities().empty());
    for (TouchRegion* r : touchRegions) EXPECT_EQ(r, nullptr);

    loadSettings();
    EXPECT_EQ(settingValue(kSettingMusic), 37);
    // No game is left to free these settings, and TearDown's closeGame has nothing to delete, so
    // the test frees them itself.
    delete settings;
    settings = nullptr;
}

} // namespace
