// The HUD message and its queue without a font: phases and their lengths, fades, duplicates,
// renewal, channels, the pause, the releases of popups and trigger messages, and the
// services that reach the queue through the game-script link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/game/context_manager.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_message.h"
#include "flow/hud/hud_message_queue.h"
#include "flow/touch/touch_region.h"
#include "script/ilua_dv_trigger.h"
#include "script/script_game_link.h"
#include "tests/flow/game/test_contexts.h"
#include "tests/flow/hud/hud_fake_atlas.h"

using namespace qor;

namespace {

class HudMessages : public ::testing::Test {
protected:
    void SetUp() override { TouchRegistry::clear(); }
    void TearDown() override {
        EXPECT_TRUE(TouchRegistry::validate());
        TouchRegistry::clear();
    }
    // A message with `hold` frames and, when `fade` > 0, a fade of that length to full alpha.
    static hudMessage* message(const std::string& text, int channel, int hold, int fade = 0) {
        auto* m = new hudMessage(nullptr, text, 100, 100, hold);
        if (fade > 0) m->setFade(fade, 1.0f);
        m->channel = channel;
        return m;
    }
    // Updates until the message ends (or `limit` updates); the phase after each update.
    static std::vector<int> phasesUntilEnd(hudMessage& m, int limit = 5000) {
        std::vector<int> phases;
        while (!m.finished && static_cast<int>(phases.size()) < limit) {
            m.update();
            phases.push_back(m.finished ? -1 : m.phase);
        }
        return phases;
    }
    // The last update index of each phase 1, 2, 3 and the update that ended the message.
    static std::vector<int> phaseEnds(const std::vector<int>& phases) {
        std::vector<int> ends(4, -1);
        for (int i = 0; i < static_cast<int>(phases.size()); ++i) {
            if (phases[i] >= 1) ends[phases[i] - 1] = i;
            if (phases[i] == -1) ends[3] = i;
        }
        return ends;
    }

    // Declared before the queue: the queue's messages hold sprites cut from it, so it must
    // outlive them.
    hudtest::FakeAtlas atlas;
    hudMessageQueue queue{static_cast<RasterFont*>(nullptr)};
};

} // namespace

TEST_F(HudMessages, PhasesOfAFadedMessageAndOfOneWithoutFade) {
    std::unique_ptr<hudMessage> faded(message("a", 1, 400, 60));
    EXPECT_EQ(faded->totalFrames, 520);
    faded->phase = kHudPhaseFadeIn;
    std::vector<int> phases = phasesUntilEnd(*faded);
    // Fade-in over frames 0..60, hold to 460, fade-out to 520, where it ends.
    EXPECT_EQ(phaseEnds(phases), (std::vector<int>{60, 460, 519, 520}));
    EXPECT_EQ(faded->frame, 1);
    EXPECT_EQ(faded->phase, kHudPhaseInactive);

    std::unique_ptr<hudMessage> plain(message("b", 1, 5));
    plain->phase = kHudPhaseFadeIn;
    phases = phasesUntilEnd(*plain);
    // Phase 1 only on its first update, then its hold, then it ends at once without fading.
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 2, 2, 2, 2, -1}));
    EXPECT_EQ(plain->alpha, 0.0f);
}

TEST_F(HudMessages, AFadeOfNoFramesShowsTheMessageAtItsAlphaAtOnce) {
    std::unique_ptr<hudMessage> m(message("a", 1, 3));
    m->setFade(0, 0.7f);
    m->phase = kHudPhaseFadeIn;
    const std::vector<int> phases = phasesUntilEnd(*m);
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 2, 2, -1}));
    EXPECT_FLOAT_EQ(m->alpha, 0.7f);
    EXPECT_EQ(m->totalFrames, 3);
    // Once shown, the rectangle and the fade stay as they were.
    m->phase = kHudPhaseHold;
    m->setFade(10, 1.0f);
    m->setRect(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(m->totalFrames, 3);
    EXPECT_EQ(m->width, 5);
}

TEST_F(HudMessages, OnePerChannelShowsTheOthersWaitInArrivalOrder) {
    hudMessage* first = message("first", 1, 2);
    hudMessage* second = message("second", 1, 2);
    hudMessage* trigger = message("trigger", 2, 2);
    queue.push(first);
    queue.push(second);
    queue.push(trigger);
    EXPECT_EQ(queue.active[1], first);
    EXPECT_EQ(queue.active[2], trigger);
    EXPECT_EQ(queue.count[1], 2);
    EXPECT_EQ(queue.pending, (std::vector<hudMessage*>{second}));
    EXPECT_EQ(second->phase, kHudPhaseInactive);
    EXPECT_TRUE(queue.isPopupChannelBusy());
    for (int i = 0; i < 4; ++i) queue.update();
    // The first popup ended after its 2 frames of hold; the second shows; so does the trigger's.
    EXPECT_EQ(queue.active[1], second);
    EXPECT_EQ(second->phase, kHudPhaseFadeIn);
    EXPECT_EQ(queue.count[1], 1);
    EXPECT_EQ(queue.active[2], nullptr);
    EXPECT_EQ(queue.count[2], 0);
    for (int i = 0; i < 4; ++i) queue.update();
    EXPECT_EQ(queue.count[1], 0);
    EXPECT_FALSE(queue.isPopupChannelBusy());
}

TEST_F(HudMessages, DuplicatesOfAWaitingMessageAreDroppedAndBadChannelsRefused) {
    queue.push(message("shown", 1, 50));
    queue.push(message("waiting", 1, 50));
    queue.push(message("waiting", 1, 50));
    EXPECT_EQ(queue.count[1], 2);
    EXPECT_EQ(queue.pending.size(), 1u);
    EXPECT_TRUE(queue.isQueued("waiting", 1));
    EXPECT_FALSE(queue.isQueued("waiting", 2));
    // The same text on another channel is another message.
    queue.push(message("waiting", 0, 50));
    EXPECT_EQ(queue.count[0], 1);
    // Channels outside 0..2 have no slot: such messages are dropped.
    queue.push(message("x", 3, 50));
    queue.push(message("y", -1, 50));
    EXPECT_EQ(queue.pending.size(), 1u);
    queue.update();
}

TEST_F(HudMessages, ARenewalInTheFadeOutReturnsToFullDisplayForTheNewWholeLength) {
    hudMessage* shown = message("achievement", 1, 400, 60);
    queue.push(shown);
    for (int i = 0; i < 500; ++i) queue.update();
    ASSERT_EQ(shown->phase, kHudPhaseFadeOut);
    ASSERT_LT(shown->alpha, 0.8f);
    // Pushed again: the shown one takes the new message's whole length (520) as its hold.
    queue.push(message("achievement", 1, 400, 60));
    EXPECT_EQ(queue.active[1], shown);
    EXPECT_EQ(queue.count[1], 1);
    EXPECT_TRUE(queue.pending.empty());
    EXPECT_FLOAT_EQ(shown->alpha, 1.0f);
    EXPECT_EQ(shown->holdFrames, 520);
    EXPECT_EQ(shown->totalFrames, 60 + 520 + 60);
    std::vector<int> phases;
    while (queue.active[1] == shown && phases.size() < 2000) {
        phases.push_back(shown->phase);
        queue.update();
    }
    const std::vector<int> ends = phaseEnds(phases);
    // Its hold at full alpha, then a whole fade-out before it ends.
    EXPECT_EQ(ends[1] - ends[0], 520);
    EXPECT_EQ(ends[2] - ends[1], 59);
    // A renewal during the fade-in keeps fading in.
    hudMessage* fresh = message("fresh", 2, 100, 30);
    queue.push(fresh);
    for (int i = 0; i < 10; ++i) queue.update();
    const float before = fresh->alpha;
    EXPECT_TRUE(queue.restartIfShowing("fresh", 2, 40));
    EXPECT_EQ(fresh->alpha, before);
    EXPECT_EQ(fresh->frame, 10);
    EXPECT_EQ(fresh->totalFrames, 30 + 40 + 30);
    EXPECT_FALSE(queue.restartIfShowing("other", 2, 40));
    EXPECT_FALSE(queue.restartIfShowing("fresh", 7, 40));
}

TEST_F(HudMessages, APausedQueueNeitherStepsNorDraws) {
    hudMessage* m = new hudMessage(atlas.cut({0, 10, 0, 10}), "pic", 10, 10, 30);
    m->channel = 1;
    m->showBackground = 1;
    queue.push(m);
    queue.update();
    queue.paused = 1;
    for (int i = 0; i < 5; ++i) queue.update();
    EXPECT_EQ(m->frame, 1);
    atlas.takeQuads();
    queue.draw();
    EXPECT_EQ(atlas.takeQuads(), 0);
    queue.paused = 0;
    queue.draw();
    EXPECT_EQ(atlas.takeQuads(), 1);
}

TEST_F(HudMessages, TouchDuringHoldOpensTheRegionOnlyWhileHolding) {
    hudMessage* m = message("t", 2, 3, 2);
    m->touchDuringHold = 1;
    queue.push(m);
    std::vector<bool> enabled;
    for (int i = 0; i < 7; ++i) {
        queue.update();
        enabled.push_back(m->touchEnabled());
    }
    // Frames 0..2 fade in, 3..5 hold, 6 fades out; the next update ends it.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, true, true, false}));
    // Without touchDuringHold the region is on while the message shows, never while it waits.
    hudMessage* shown = message("shown", 1, 3);
    hudMessage* waiting = message("waiting", 1, 3);
    queue.push(shown);
    queue.push(waiting);
    EXPECT_TRUE(shown->touchEnabled());
    EXPECT_FALSE(waiting->touchEnabled());
    for (int i = 0; i < 5 && queue.active[1] == shown; ++i) queue.update();
    ASSERT_EQ(queue.active[1], waiting);
    EXPECT_TRUE(waiting->touchEnabled());
    // Shown while the queue is paused, it takes presses once the queue resumes.
    hudMessage* duringPause = message("during the pause", 0, 3);
    queue.paused = 1;
    queue.push(duringPause);
    EXPECT_FALSE(duringPause->touchEnabled());
    queue.paused = 0;
    queue.setShownTouchEnabled(true);
    EXPECT_TRUE(duringPause->touchEnabled());
}

namespace {

// A manager whose current context is a running game context with a HUD queue.
class HudMessageReleases : public HudMessages {
protected:
    void SetUp() override {
        HudMessages::SetUp();
        manager = std::make_unique<ContextManager>();
        contextManager = manager.get();
        level = new testctx::TestContext(journal, "level10", kContextTypeGame, 10);
        level->state = kContextRunning;
        level->gameHud.messageQueue = std::make_unique<hudMessageQueue>(static_cast<RasterFont*>(nullptr));
        manager->current = level;
    }
    void TearDown() override {
        manager.reset();
        contextManager = nullptr;
        HudMessages::TearDown();
    }
    hudMessageQueue& hudQueue() { return *level->gameHud.messageQueue; }

    testctx::Journal journal;
    std::unique_ptr<ContextManager> manager;
    testctx::TestContext* level = nullptr;
};

} // namespace

TEST_F(HudMessageReleases, ATriggerMessageOpensItsMenuAndPausesAPopupShowsItsOtherText) {
    hudMessage* trigger = message("shop_dialog", 2, 100);
    hudMessage* popup = message("Unlocked", 1, 100);
    popup->altText = "Unlocked: Sharpshooter";
    hudQueue().push(trigger);
    hudQueue().push(popup);
    popup->onTouchUp(0, 0);
    EXPECT_EQ(popup->text, "Unlocked: Sharpshooter");
    EXPECT_EQ(level->state, kContextRunning);

    trigger->onTouchUp(0, 0);
    EXPECT_EQ(level->pauseMenu, "shop_dialog");
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->state, kContextPaused);
    // Already paused: the menu is set, the pause is not repeated.
    trigger->onTouchUp(0, 0);
    EXPECT_EQ(level->previousState, kContextRunning);
    // Channel 0 does nothing.
    hudMessage* plain = message("x", 0, 100);
    hudQueue().push(plain);
    plain->onTouchUp(0, 0);
    EXPECT_EQ(plain->text, "x");
}

TEST_F(HudMessageReleases, ATriggerMessageTakesPressesOnlyWhileItHolds) {
    // Two message triggers of a level show their messages through the HUD.
    iLua_DV_Trigger shop, map;
    shop.text_ = "shop_dialog";
    map.text_ = "map_dialog";
    shop.showMessage(nullptr);
    map.showMessage(nullptr);
    hudMessage* shown = hudQueue().active[2];
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(hudQueue().pending.size(), 1u);
    hudMessage* waiting = hudQueue().pending[0];
    // A release on the messages' place while one fades in and the other waits: nothing opens.
    const float x = 20, y = 120;
    auto release = [&] {
        TouchRegistry::touchDown(x, y);
        TouchRegistry::touchUp(x, y);
    };
    hudQueue().update();
    EXPECT_EQ(shown->phase, kHudPhaseFadeIn);
    EXPECT_FALSE(shown->touchEnabled());
    EXPECT_FALSE(waiting->touchEnabled());
    release();
    EXPECT_FALSE(manager->paused);
    // A pause and a resume during the fade-in leave it untouchable.
    level->gameHud.pause();
    level->gameHud.resume();
    EXPECT_FALSE(shown->touchEnabled());
    // Holding, the shown one opens its menu; the waiting one still takes nothing.
    for (int i = 0; i < 100 && shown->phase != kHudPhaseHold; ++i) hudQueue().update();
    EXPECT_TRUE(shown->touchEnabled());
    EXPECT_FALSE(waiting->touchEnabled());
    release();
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->pauseMenu, "shop_dialog");
}

TEST_F(HudMessageReleases, ATriggerMessageRenewedEveryStepStillTakesPresses) {
    // The hero stands in a note's trigger: the trigger shows its message again every step,
    // before the HUD steps, and each time renews the one on screen.
    iLua_DV_Trigger note;
    note.text_ = "shop_dialog";
    note.showMessage(nullptr);
    hudMessage* shown = hudQueue().active[2];
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < 100 && shown->phase != kHudPhaseHold; ++i) {
        note.showMessage(nullptr);
        hudQueue().update();
    }
    for (int i = 0; i < 10; ++i) {
        note.showMessage(nullptr);
        hudQueue().update();
        EXPECT_TRUE(shown->touchEnabled()) << "step " << i;
    }
    TouchRegistry::touchDown(20, 120);
    TouchRegistry::touchUp(20, 120);
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(level->pauseMenu, "shop_dialog");
}

TEST_F(HudMessageReleases, TheScriptLinkReachesTheCurrentHud) {
    HudMessageRequest r;
    r.text = "note";
    r.holdFrames = 20;
    r.channel = 2;
    r.fadeFrames = 5;
    r.fadeMaxAlpha = 1.0f;
    r.rectX = 10;
    r.rectY = 20;
    r.rectWidth = 100;
    r.rectHeight = 40;
    r.touchDuringHold = true;
    r.touchPriority = 3;
    ASSERT_NE(scriptGameLink, nullptr);
    scriptGameLink->pushHudMessage(r);
    hudMessage* m = hudQueue().active[2];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->totalFrames, 30);
    EXPECT_EQ(m->centreX, 60);
    EXPECT_EQ(m->region()->priority, 3);
    EXPECT_EQ(m->touchDuringHold, 1);
    EXPECT_TRUE(scriptGameLink->restartMessageIfShowing("note", 2, 50));
    EXPECT_EQ(m->holdFrames, 50);
    EXPECT_FALSE(scriptGameLink->restartMessageIfShowing("note", 1, 50));
    // Without a game context the link answers false and drops pushes.
    level->type = kContextTypeMenu;
    EXPECT_FALSE(scriptGameLink->restartMessageIfShowing("note", 2, 50));
    scriptGameLink->pushHudMessage(r);
    EXPECT_EQ(hudQueue().count[2], 1);
}
