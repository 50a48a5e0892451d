// The dialog and the credits: speakers entering, talking, changing pose and leaving page by
// page, the advance action that waits for them and resumes the game after the last page;
// credit lines placed per update, drawn only near the screen, and the closing line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "engine/platform/clock.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/game/context_manager.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_credits_element.h"
#include "flow/menu/menu_dialog_element.h"
#include "flow/touch/touch_region.h"
#include "save/save_data.h"
#include "tests/flow/menu/menu_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/menu_writer.h"
#include "tools/formats/text_writer.h"

using namespace qor;
using namespace menufix;

namespace {

constexpr const char* kDialogAnimation = "menutest/dialog.bin";

// Builds a dialog with one page per number, the number being the composition the speaker holds on
// that page. Page i uses the keys "head" and "line" followed by i, so four pages are the most that
// SetUp has texts for. The id 5 is what an advance button must name to reach this dialog.
MenuDialogRecord dialogRecord(std::initializer_list<s32> compositions) {
    MenuDialogRecord r;
    r.pages.allocate(static_cast<u32>(compositions.size()));
    u32 i = 0;
    for (s32 c : compositions) {
        r.pages[i].firstTextKey = "head" + std::to_string(i);
        r.pages[i].secondTextKey = "line" + std::to_string(i);
        r.pages[i].composition = c;
        ++i;
    }
    r.fontName = "no_font";
    r.animation = kDialogAnimation;
    r.id = 5;
    return r;
}

// Gives each test a GL window, a clock that moves only when told to, an archive with the animation
// and texts, and a sprite batch in the global pointer.
class MenuStoryGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only leaves the base function, so this one has to return by
        // itself; TearDown makes the same check because nothing was set up then.
        if (IsSkipped()) return;
        platform::setClock(&clock);
        // 25 compositions of three frames played once: every pose, entrance and exit.
        archive.add("menutest/dot.png", solidPng(8, 8, 255, 255, 255));
        // Play holds how it repeats (-1 once, 0 looping), the frame rate and the number of frames.
        // At 50 frames a second, three frames last 60 ms.
        archive.add(kDialogAnimation, writeAnimFile(animation(std::vector<Play>(25, Play{-1, 50, 3}), "menutest/dot")));
        std::vector<std::string> texts;
        std::vector<TextId> ids;
        for (int i = 0; i < 4; ++i) {
            // The size taken before each push is the index of the text about to be added: head0 is
            // 0, line0 is 1, head1 is 2.
            ids.push_back({"head" + std::to_string(i), static_cast<u16>(texts.size())});
            texts.push_back("Head " + std::to_string(i));
            ids.push_back({"line" + std::to_string(i), static_cast<u16>(texts.size())});
            texts.push_back("Line " + std::to_string(i));
        }
        archive.add("game/data/text/en.utf8", writeTextFile(texts));
        archive.add(kTextIdTablePath, writeTextIdTable(ids));
        archive.write();
        // Loading needs the text file and the id table in the archive, so it comes after write().
        LocalizationManager::getInstance()->loadLanguage(0);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        TouchRegistry::clear();
    }
    // The global batch and clock pointers refer to members of this fixture and are cleared before
    // those members are destroyed.
    void TearDown() override {
        if (IsSkipped()) return;
        TouchRegistry::clear();
        spriteBatch = nullptr;
        LocalizationManager::deleteInstance();
        platform::setClock(nullptr);
        purgeUnreferencedTextures();
    }

    // A drawn frame of the dialog; time moves on by a frame of 50 fps.
    void frame(MenuDialogElement& d) {
        d.draw();
        spriteBatch->flush();
        // 25 ms is a little more than the 20 ms one animation frame lasts at 50 frames a second.
        clock.advanceMs(25);
    }
    // Frames until the dialog is idle; false when it never is.
    bool playOut(MenuDialogElement& d) {
        // Thirty frames are 750 ms, far beyond a 60 ms entrance or exit, so a dialog that hangs
        // makes the test fail instead of looping for ever.
        for (int i = 0; i < 30; ++i) {
            frame(d);
            if (d.isIdle()) return true;
        }
        return false;
    }

    platform::ManualClock clock{100000};
    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
    EntityMenu menu{"story.bin", MenuDescription{}, false};
};

} // namespace

// Each pose p has its entrance at p + 1 and its exit at p + 2: 13 goes with 14 and 15, 16 with 17
// and 18, and 0 with 1 and 2. Pages 13 and 16 belong to speaker A in anims[2], page 0 to speaker B
// in anims[3].
TEST_F(MenuStoryGl, SpeakersEnterTalkChangePoseAndLeavePageByPage) {
    MenuDialogElement d(&menu, dialogRecord({13, 13, 0, 16}));
    AESprite* a = d.anims[2];
    AESprite* b = d.anims[3];
    EXPECT_EQ(d.anims[0]->compositionIndex_, 4);
    EXPECT_EQ(d.anims[1]->compositionIndex_, 3);
    EXPECT_EQ(d.anims[0]->forceLoop_, 1);
    EXPECT_EQ(b->playing_, 0) << "the speakers start off screen";

    // Page 0: A enters (14), then talks (13).
    frame(d);
    EXPECT_EQ(a->compositionIndex_, 14);
    EXPECT_FALSE(d.isIdle());
    EXPECT_EQ(d.headerText, "Head 0");
    EXPECT_EQ(d.lineText, "Line 0");
    // Advancing during the entrance changes nothing.
    EXPECT_EQ(d.nextPage(), 1);
    // The 1 returned during the entrance only says that the dialog goes on. Once idle, nextPage()
    // returns the pages left counting the new one: 3, 2, 1 for these four, then 0.
    EXPECT_EQ(d.page, 0u);
    ASSERT_TRUE(playOut(d));
    // playOut stops at the first idle frame; the pose is looked for one drawn frame later.
    frame(d);
    EXPECT_EQ(a->compositionIndex_, 13);
    EXPECT_EQ(a->forceLoop_, 1);
    EXPECT_EQ(d.poseA, 13);

    // Page 1, the same speaker: no new entrance.
    EXPECT_EQ(d.nextPage(), 3);
    // Ten frames are 250 ms, long enough for a wrongly started entrance to show up.
    for (int i = 0; i < 10; ++i) {
        frame(d);
        EXPECT_EQ(a->compositionIndex_, 13) << i;
    }
    EXPECT_EQ(d.headerText, "Head 1");
    EXPECT_NEAR(d.opacityA, 1.0f, 1e-6f);

    // Page 2: B enters while A dims to 0.4.
    EXPECT_EQ(d.nextPage(), 2);
    frame(d);
    EXPECT_EQ(b->compositionIndex_, 1);
    ASSERT_TRUE(playOut(d));
    // The extra frames let the dimming of A reach its final value, after B's entrance is already
    // over.
    for (int i = 0; i < 14; ++i) frame(d);
    EXPECT_EQ(b->compositionIndex_, 0);
    EXPECT_EQ(a->compositionIndex_, 13);
    EXPECT_NEAR(d.opacityA, 0.4f, 1e-5f);
    EXPECT_NEAR(d.opacityB, 1.0f, 1e-5f);

    // Page 3: A changes pose through its exit (15) and the new entrance (17).
    EXPECT_EQ(d.nextPage(), 1);
    std::vector<int> poses;
    for (int i = 0; i < 30; ++i) {
        frame(d);
        // Only changes are recorded, so the list gives the order of compositions however many
        // frames each one lasts.
        if (poses.empty() || poses.back() != a->compositionIndex_) poses.push_back(a->compositionIndex_);
    }
    EXPECT_EQ(poses, (std::vector<int>{15, 17, 16}));
    EXPECT_EQ(d.poseA, 16);

    // After the last page both leave.
    EXPECT_EQ(d.nextPage(), 0);
    // The exits are started by nextPage() itself: no frame is drawn between that call and these
    // checks.
    EXPECT_EQ(a->compositionIndex_, 18);
    EXPECT_EQ(b->compositionIndex_, 2);
    EXPECT_FALSE(d.isIdle());
    ASSERT_TRUE(playOut(d));
    EXPECT_EQ(d.nextPage(), 0) << "over, and it stays over";
    // Page equals the page count once the dialog is over, and the repeated call doesn't push it
    // further.
    EXPECT_EQ(d.page, 4u);
}

// The dialog waits for entrances, so one that loops or has no frame rate could block it for good;
// such entrances have to count as ended at once.
TEST_F(MenuStoryGl, AnEntranceThatNeverEndsDoesNotKeepTheDialogBusy) {
    std::vector<Play> plays(25, Play{-1, 50, 3});
    plays[14] = Play{0, 50, 3}; // A's entrance loops
    plays[1] = Play{-1, 0, 3};  // B's entrance has no frame rate
    archive.add("menutest/endless.bin", writeAnimFile(animation(plays, "menutest/dot")));
    archive.write();
    MenuDialogRecord r = dialogRecord({13, 0});
    r.animation = "menutest/endless.bin";
    MenuDialogElement d(&menu, r);
    frame(d);
    // One frame is enough here, while an entrance that does end leaves the dialog busy after its
    // first frame.
    EXPECT_TRUE(d.isIdle());
    frame(d);
    EXPECT_EQ(d.anims[2]->compositionIndex_, 13) << "the endless entrance counts as ended";
    EXPECT_EQ(d.nextPage(), 1);
    frame(d);
    EXPECT_TRUE(d.isIdle());
    frame(d);
    EXPECT_EQ(d.anims[3]->compositionIndex_, 0);

    // A file without the speakers' compositions: nothing starts, nothing hangs.
    archive.add("menutest/short.bin", writeAnimFile(animation({Play{}}, "menutest/dot")));
    archive.write();
    r.animation = "menutest/short.bin";
    // This file has a single composition, so neither the poses 13 and 0 nor their entrances exist
    // in it. The two pages still advance, giving 1 and then 0.
    MenuDialogElement bare(&menu, r);
    for (int i = 0; i < 5; ++i) frame(bare);
    EXPECT_TRUE(bare.isIdle());
    EXPECT_EQ(bare.nextPage(), 1);
    EXPECT_EQ(bare.nextPage(), 0);
}

// Follows one button press from the menu to the paused level behind it: refused while the speaker
// enters, then ending the dialog, resuming the level and asking for the empty menu.
TEST_F(MenuStoryGl, AdvanceWaitsForTheSpeakersAndResumesTheGameAfterTheLastPage) {
    MenuDescription d;
    d.dialogs.allocate(1);
    d.dialogs[0] = dialogRecord({13});
    d.buttons.allocate(1);
    d.buttons[0] = buttonRecord("", 512, 384, 1024, 768, {"AdvanceElement"});
    // The action's number selects the dialog by id, 5 as set in dialogRecord.
    d.buttons[0].actions[0].intArg = 5;
    archive.add(menuFilePath("dialog_test"), writeMenu(d));
    archive.write();
    contextManager = new ContextManager();
    qor::Context level(10);
    level.state = kContextRunning;
    // The level is paused from the running state, so a resume has a visible effect to check: its
    // state and the manager's flag both have to change back.
    level.pause();
    contextManager->current = &level;
    contextManager->paused = true;

    MenuContext ctx("dialog_test");
    // Loading is driven by hand: from step 0, two updates are enough for xmlMenu_ to exist.
    ctx.loadStep = 0;
    ctx.changeState(kContextLoading);
    ctx.update();
    ctx.update();
    ctx.changeState(kContextRunning);
    ASSERT_NE(ctx.xmlMenu_, nullptr);
    // Buttons come before dialogs in the element list, although the dialog was filled in first
    // above.
    ASSERT_EQ(ctx.xmlMenu_->elements.size(), 2u);
    auto* button = dynamic_cast<MenuButtonElement*>(ctx.xmlMenu_->elements[0]);
    auto* dialog = dynamic_cast<MenuDialogElement*>(ctx.xmlMenu_->elements[1]);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(button->pressed, 1) << "armed for the release that showed the page";

    frame(*dialog);
    ASSERT_FALSE(dialog->isIdle());
    // The action returns 1 whether or not it advanced anything, so its effect is read from the
    // level's state and menuChangePending.
    EXPECT_EQ(ctx.actionAdvanceElement(button, 0, 0), 1);
    EXPECT_EQ(level.state, kContextPaused) << "still paused during the entrance";
    EXPECT_EQ(ctx.menuChangePending, 0);
    ASSERT_TRUE(playOut(*dialog));
    // The dialog has one page, so this first accepted advance already goes past the end.
    EXPECT_EQ(ctx.actionAdvanceElement(button, 0, 0), 1);
    EXPECT_EQ(level.state, kContextRunning);
    EXPECT_FALSE(contextManager->paused);
    EXPECT_EQ(ctx.nextMenuName, "empty_menu");

    // An id that names no dialog does nothing.
    ctx.menuChangePending = 0;
    button->actions[0].intArg = 6;
    EXPECT_EQ(ctx.actionAdvanceElement(button, 0, 0), 1);
    EXPECT_EQ(ctx.menuChangePending, 0);

    // The level is a local of this test, so the manager is detached from it before being deleted.
    contextManager->current = nullptr;
    delete contextManager;
    contextManager = nullptr;
    AdventureSaveDataC::destroyInstance();
}

// Both limits are exclusive: a line at -76 or at 844 is hidden, and one just inside either is
// drawn.
TEST(MenuCredits, LinesAreDrawnOnlyNearTheScreen) {
    const std::pair<float, bool> cases[] = {{-76.0f, false}, {-75.9f, true},  {0.0f, true},
                                            {843.9f, true},  {844.0f, false}, {2000.0f, false}};
    for (const auto& [y, shown] : cases) EXPECT_EQ(creditsLineOnScreen(y), shown) << y;
}

// Each font gives a gap before its line and the distance to the next. With 10 and 40 for font 0
// and 0 and 20 for font 1, the lines sit at 10, then 10 + 40 + 0 = 50, then 50 + 20 + 10 = 80
// below the scroll position.
TEST_F(MenuStoryGl, CreditsScrollLinePerLineAndCloseWithAPulsingLine) {
    MenuCreditsRecord r;
    r.fonts.allocate(2);
    r.fonts[0] = {"no_font_a", 10, 40};
    r.fonts[1] = {"no_font_b", 0, 20};
    r.lines.allocate(4);
    r.lines[0] = {"head0", 0};
    r.lines[1] = {"line0", 1};
    r.lines[2] = {"head1", 0};
    r.lines[3] = {"line1", 9}; // names a font the record lacks: skipped
    r.scrollSpeed = 100.0f;
    MenuCreditsElement c(&menu, r);
    EXPECT_EQ(c.lineTexts[0], utf8ToWide("Head 0"));
    for (int u = 0; u < 12; ++u) {
        // Taken before update(), because the lines are placed with the old scroll value and the
        // scroll is reduced afterwards.
        const float scroll = c.scroll;
        c.update();
        EXPECT_FLOAT_EQ(c.lineY[0], scroll + 10) << u;
        EXPECT_FLOAT_EQ(c.lineY[1], scroll + 50) << u;
        EXPECT_FLOAT_EQ(c.lineY[2], scroll + 80) << u;
        EXPECT_FLOAT_EQ(c.scroll, scroll - 100) << u;
        std::vector<int> shown;
        // Stops at three: the fourth line names a font that doesn't exist and must never be
        // reported as on screen.
        for (int i = 0; i < 3; ++i)
            if (creditsLineOnScreen(c.lineY[i])) shown.push_back(i);
        EXPECT_EQ(c.linesOnScreen(), shown) << u;
        EXPECT_EQ(c.showsClosingLine(), shown.empty() && c.scroll < 0) << u;
        c.draw();
        spriteBatch->flush();
    }
    EXPECT_TRUE(c.showsClosingLine()) << "every line has left the screen";

    // Scrolling down never closes.
    r.scrollSpeed = -100.0f;
    MenuCreditsElement down(&menu, r);
    // A negative speed makes the scroll grow, so it never gets below 0, which the closing line
    // requires.
    for (int u = 0; u < 20; ++u) down.update();
    EXPECT_FALSE(down.showsClosingLine());

    // No lines: the closing line once the scroll is past the top.
    MenuCreditsRecord empty;
    empty.fonts.allocate(1);
    empty.fonts[0] = {"no_font_a", 0, 0};
    empty.scrollSpeed = 100.0f;
    MenuCreditsElement none(&menu, empty);
    // The eighth update is the first to take the scroll below 0, so at 100 per update it starts at
    // 700 or more and under 800.
    for (int u = 0; u < 7; ++u) none.update();
    EXPECT_FALSE(none.showsClosingLine());
    none.update();
    EXPECT_TRUE(none.showsClosingLine());
    // Drawn while the closing line shows, so that its pulsing colour is really set before the next
    // check.
    none.draw();
    spriteBatch->flush();
    EXPECT_EQ(currentColor.alpha, 255) << "the pulse colour is put back";

    // No fonts: no line is drawn and there is no closing line.
    MenuCreditsRecord fontless;
    fontless.lines.allocate(1);
    fontless.lines[0] = {"head0", 0};
    fontless.scrollSpeed = 1000.0f;
    MenuCreditsElement bare(&menu, fontless);
    // Three updates of 1000 bring the scroll far below 0, so the lack of fonts is the only thing
    // left that keeps the closing line away.
    for (int u = 0; u < 3; ++u) bare.update();
    EXPECT_TRUE(bare.linesOnScreen().empty());
    EXPECT_FALSE(bare.showsClosingLine());
    bare.draw();
}
