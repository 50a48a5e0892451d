// The menu context: its two load and two leave steps, menu changes at the running update,
// exit over change, the 73 bound action names, and the factory the manager makes it with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/loop_state.h"
#include "flow/game/context_factory.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_context.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/menu_writer.h"

namespace {

using qor::MenuContext;

MenuActionList oneAction(const char* name) {
    MenuActionList list;
    list.allocate(1);
    list[0].action = name;
    return list;
}

class MenuContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        MenuDescription first;
        // Two actions whose effects show that the lists ran.
        first.onShow = oneAction("QuitGame");
        first.onHide = oneAction("MainMenu");
        archive.add(qor::menuFilePath("first"), writeMenu(first));
        archive.add(qor::menuFilePath("second"), writeMenu(MenuDescription{}));
        archive.write();
        quitRequested = 0;
    }
    void TearDown() override { quitRequested = 0; }

    // A context for `name` as the manager makes it, stepped to Paused, then Running.
    std::unique_ptr<MenuContext> running(const std::string& name) {
        auto ctx = std::make_unique<MenuContext>(name);
        ctx->loadStep = 0;
        ctx->changeState(kContextLoading);
        testing::internal::CaptureStdout();
        ctx->update();
        ctx->update();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(ctx->state, kContextPaused);
        ctx->changeState(kContextRunning);
        return ctx;
    }

    ArchiveFixture archive;
};

} // namespace

TEST_F(MenuContextTest, BuildsInTheFirstLoadStepAndIsPausedAfterTheSecond) {
    MenuContext ctx("first");
    EXPECT_EQ(ctx.getContextType(), kContextTypeMenu);
    EXPECT_EQ(ctx.kind, kContextKindMenu);
    EXPECT_EQ(ctx.index, 0);
    EXPECT_EQ(ctx.state, kContextNew);
    EXPECT_EQ(ctx.menuPath, "game/data/compress/xml_bin/first.bin");
    EXPECT_EQ(ctx.currentMenuName, "first");
    EXPECT_EQ(ctx.xmlMenu_, nullptr);

    ctx.loadStep = 0;
    ctx.changeState(kContextLoading);
    ctx.update();
    ASSERT_NE(ctx.xmlMenu_, nullptr);
    EXPECT_EQ(ctx.xmlMenu_->fileName, ctx.menuPath);
    EXPECT_EQ(ctx.state, kContextLoading);
    EXPECT_EQ(ctx.stepFrame, 1);
    // The show actions ran once the handlers were bound.
    EXPECT_EQ(quitRequested, 1);

    ctx.update();
    EXPECT_EQ(ctx.state, kContextPaused);
    EXPECT_EQ(ctx.previousState, kContextLoading);
    EXPECT_EQ(ctx.loadStep, 4);
    EXPECT_EQ(ctx.stepFrame, 0);
    ctx.update();
    EXPECT_EQ(ctx.state, kContextPaused);
}

TEST_F(MenuContextTest, LeavesInTwoStepsDeletingTheMenuInTheFirst) {
    auto ctx = running("first");
    ctx->loadStep = 0;
    ctx->changeState(kContextLeaving);
    ctx->update();
    EXPECT_EQ(ctx->xmlMenu_, nullptr);
    EXPECT_EQ(ctx->nextMenuName, "main_menu");
    EXPECT_EQ(ctx->state, kContextLeaving);
    ctx->update();
    EXPECT_EQ(ctx->state, kContextLeft);
    EXPECT_EQ(ctx->loadStep, 4);
}

TEST_F(MenuContextTest, PresetLoadStepsGoStraightToPausedOrLeft) {
    for (int step : {1, 2, 3}) {
        MenuContext ctx("first");
        ctx.loadStep = step;
        ctx.changeState(kContextLoading);
        ctx.update();
        EXPECT_EQ(ctx.state, kContextPaused) << step;
        EXPECT_EQ(ctx.xmlMenu_, nullptr);
        ctx.loadStep = step;
        ctx.changeState(kContextLeaving);
        ctx.update();
        EXPECT_EQ(ctx.state, kContextLeft) << step;
    }
}

TEST_F(MenuContextTest, PendingChangeIsPerformedAtTheNextRunningUpdate) {
    auto ctx = running("first");
    // By name: the allocator may hand the deleted menu's address to the new one.
    const std::string before = ctx->xmlMenu_->fileName;
    ctx->requestMenu("second");
    ctx->ignoreFirstRelease = 1;
    ctx->update();
    ASSERT_NE(ctx->xmlMenu_, nullptr);
    EXPECT_EQ(before, "game/data/compress/xml_bin/first.bin");
    EXPECT_EQ(ctx->xmlMenu_->fileName, "game/data/compress/xml_bin/second.bin");
    EXPECT_EQ(ctx->currentMenuName, "second");
    EXPECT_EQ(ctx->lastMenuName, "first");
    EXPECT_EQ(ctx->menuChangePending, 0);
    EXPECT_EQ(ctx->xmlMenu_->actionNames.size(), 73u);
    // The old menu's hide list ran; the change it asked for was dropped.
    EXPECT_EQ(ctx->nextMenuName, "main_menu");
    // The new menu was updated in the same call.
    EXPECT_EQ(ctx->state, kContextRunning);
}

TEST_F(MenuContextTest, ChangeAskedForBeforeRunningWaitsForTheFirstRunningUpdate) {
    // A game context makes its in-game menu with a change already asked for: the loading
    // steps build the first menu and keep the request; a paused context does not act on it.
    MenuContext ctx("first");
    ctx.requestMenu("second");
    ctx.loadStep = 0;
    ctx.changeState(kContextLoading);
    testing::internal::CaptureStdout();
    ctx.update();
    ctx.update();
    ctx.update();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(ctx.state, kContextPaused);
    ASSERT_NE(ctx.xmlMenu_, nullptr);
    EXPECT_EQ(ctx.xmlMenu_->fileName, "game/data/compress/xml_bin/first.bin");
    EXPECT_EQ(ctx.menuChangePending, 1);

    ctx.changeState(kContextRunning);
    testing::internal::CaptureStdout();
    ctx.update();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ctx.xmlMenu_->fileName, "game/data/compress/xml_bin/second.bin");
    EXPECT_EQ(ctx.lastMenuName, "first");
    EXPECT_EQ(ctx.menuChangePending, 0);
}

TEST_F(MenuContextTest, ExitWinsOverAPendingChange) {
    auto ctx = running("first");
    ctx->requestMenu("second");
    ctx->xmlMenu_->exit = 1;
    ctx->xmlMenu_->nextContext = 10;
    ctx->update();
    EXPECT_EQ(ctx->state, kContextFinished);
    EXPECT_EQ(ctx->previousState, kContextRunning);
    EXPECT_EQ(ctx->getNextIndex(), 10);
    EXPECT_EQ(ctx->currentMenuName, "first");
    EXPECT_TRUE(ctx->isFinished());
}

TEST_F(MenuContextTest, ChangeAskedForByTheLeavingMenusHideListIsDropped) {
    // The old menu's hide list asks for a third menu while the change to "second" runs: the
    // menu built, its path and its name are still the ones the change was for.
    struct AskForThird : MenuFunctor {
        explicit AskForThird(MenuContext* c) : ctx(c) {}
        int operator()(qor::MenuElement*, int, int) override {
            ctx->requestMenu("third");
            return 1;
        }
        MenuContext* ctx;
    };
    auto ctx = running("first");
    ctx->xmlMenu_->onHide = oneAction("AskForThird");
    ctx->xmlMenu_->registerAction("AskForThird", new AskForThird(ctx.get()));
    ctx->requestMenu("second");
    testing::internal::CaptureStdout();
    ctx->update();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(ctx->xmlMenu_, nullptr);
    EXPECT_EQ(ctx->xmlMenu_->fileName, qor::menuFilePath("second"));
    EXPECT_EQ(ctx->menuPath, qor::menuFilePath("second"));
    EXPECT_EQ(ctx->currentMenuName, "second");
    EXPECT_EQ(ctx->menuChangePending, 0);
}

TEST_F(MenuContextTest, ChangeToAnEmptyNameIsIgnored) {
    // LoadLast on a context's first menu asks for the name before it: none.
    auto ctx = running("first");
    EXPECT_TRUE(ctx->lastMenuName.empty());
    qor::EntityMenu* before = ctx->xmlMenu_;
    ctx->requestMenu(ctx->lastMenuName);
    testing::internal::CaptureStdout();
    ctx->update();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ctx->xmlMenu_, before);
    EXPECT_EQ(ctx->currentMenuName, "first");
    EXPECT_EQ(ctx->menuChangePending, 0);
    EXPECT_NE(out.find("ignored"), std::string::npos) << out;
}

TEST_F(MenuContextTest, LoadMenuWithNothingShownOnlyRecordsTheNames) {
    MenuContext ctx("first");
    ctx.loadMenu("second", false);
    EXPECT_EQ(ctx.xmlMenu_, nullptr);
    EXPECT_EQ(ctx.currentMenuName, "second");
    EXPECT_EQ(ctx.lastMenuName, "first");
    EXPECT_EQ(ctx.menuPath, "game/data/compress/xml_bin/second.bin");
    ctx.loadMenu("", false);
    EXPECT_TRUE(ctx.menuPath.empty());
}

TEST_F(MenuContextTest, InterfaceIsDrawnOnlyWhileRunningOrFinished) {
    // The menu's draw counts its action cooldown down: it shows whether the menu was drawn.
    auto ctx = running("first");
    const int states[] = {kContextPaused, kContextLoading, kContextLeaving, kContextRunning, kContextFinished};
    const int drawn[] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        ctx->state = states[i];
        ctx->xmlMenu_->actionCooldown = 3;
        ctx->drawInterface();
        EXPECT_EQ(ctx->xmlMenu_->actionCooldown, 3 - drawn[i]) << states[i];
    }
}

TEST_F(MenuContextTest, SeventyThreeNamesAreBoundInOrder) {
    auto ctx = running("second");
    const auto& names = ctx->xmlMenu_->actionNames;
    ASSERT_EQ(names.size(), 73u);
    EXPECT_EQ(names.front(), "MainMenu");
    EXPECT_EQ(names[3], "NewSurvivalGame");
    EXPECT_EQ(names[4], "NewSurvivalGameOne");
    EXPECT_EQ(names[41], "iPodLibrary");
    EXPECT_EQ(names[56], "LoadMenu");
    EXPECT_EQ(names.back(), "ShellExec");
    for (const std::string& name : names) ASSERT_NE(ctx->xmlMenu_->findAction(name), nullptr) << name;
}

TEST_F(MenuContextTest, TheManagersFactoryMakesMenuContexts) {
    std::unique_ptr<qor::Context> c(defaultContextFactory().makeMenuContext("splash_screen"));
    auto* menu = dynamic_cast<MenuContext*>(c.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menuPath, "game/data/compress/xml_bin/splash_screen.bin");
}
