/*
 * Checks the shell's timing, focus, window and cursor rules as plain functions that take times,
 * sizes and modes as arguments, so no window or real clock is needed. The timer tests hand one
 * StepTimer from pass to pass. The focus tests share a FocusFlags with onFocusLost, which clears
 * one-shot flags as it answers, so the order of calls counts there.
 */
#include <gtest/gtest.h>

#include "shell/loop_rules.h"

TEST(StepTimer, PassesAndSteps) {
    struct Pass {
        u32 nowMs;
        u32 steps;     // steps the pass runs
        u32 carriedMs; // accumulator after those steps
    };
    // First pass adds nothing; 47 ms run two steps and carry 15; the clock going back adds
    // nothing and timing resumes from the new value; leftovers add up across passes.
    const Pass passes[] = {
        {5000, 0, 0}, {5047, 2, 15}, {5048, 1, 0},  {4000, 0, 0}, {4010, 0, 10},
        {4016, 1, 0}, {4016, 0, 0},  {4175, 9, 15}, {4176, 1, 0},
    };
    // One timer serves the whole table, so a row depends on the rows before it and can't be moved.
    // With 16 ms steps, 4016 to 4175 is 159 ms: 9 steps and 15 ms carried, and 1 ms more completes
    // another step.
    StepTimer timer;
    for (const Pass& p : passes) {
        const u32 steps = beginPass(timer, p.nowMs);
        EXPECT_EQ(steps, p.steps) << "at " << p.nowMs;
        for (u32 i = 0; i < steps; ++i) endStep(timer);
        EXPECT_EQ(timer.stepAccumulator, p.carriedMs) << "at " << p.nowMs;
        EXPECT_EQ(timer.lastPassMs, p.nowMs);
    }
}

TEST(StepTimer, NoUpperBoundOnCatchUp) {
    StepTimer timer;
    beginPass(timer, 1);
    // 10 000 ms at 16 ms a step is 625 steps, all granted in one pass.
    EXPECT_EQ(beginPass(timer, 1 + 10 * 1000), 625u);
}

TEST(StepTimer, WrapOfTheMillisecondCountIsAClockGoingBack) {
    StepTimer timer;
    beginPass(timer, 0xFFFFFFF0u);
    // Unsigned subtraction would make this 0x10 - 0xFFFFFFF0 = 32 ms, two steps; a smaller value
    // must grant none instead. Timing resumes from 0x10, so the next 32 ms do give two.
    EXPECT_EQ(beginPass(timer, 0x10u), 0u);
    EXPECT_EQ(beginPass(timer, 0x10u + 32), 2u);
}

TEST(FocusRules, LossWithinOneSecondIsIgnored) {
    FocusFlags flags;
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const FocusLoss loss = onFocusLost(flags, t, true);
        EXPECT_FALSE(loss.handled) << t;
        EXPECT_FALSE(loss.openInGameMenu) << t;
    }
    EXPECT_TRUE(onFocusLost(flags, 1.01f, true).handled);
}

TEST(FocusRules, RefusedToggleBoxSkipsOneLoss) {
    FocusFlags flags;
    flags.skipNextFocusLoss = true;
    // Five seconds is past the ignored first second, so the flag alone explains this result.
    FocusLoss loss = onFocusLost(flags, 5.0f, false);
    EXPECT_FALSE(loss.handled);
    EXPECT_FALSE(flags.skipNextFocusLoss);
    loss = onFocusLost(flags, 5.0f, false);
    EXPECT_TRUE(loss.handled);
    EXPECT_TRUE(loss.openInGameMenu);
}

TEST(FocusRules, LossOutsideAndDuringAToggle) {
    struct Case {
        bool windowed, toggled;
        bool deactivate, minimise;
    };
    // A pending toggle suppresses both deactivation and minimising. Without one the app is
    // deactivated, and minimised as well when it was full screen.
    const Case cases[] = {
        {true, false, true, false},
        {false, false, true, true},
        {true, true, false, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        FocusFlags flags;
        flags.fullscreenToggled = c.toggled;
        const FocusLoss loss = onFocusLost(flags, 2.0f, c.windowed);
        EXPECT_TRUE(loss.handled);
        EXPECT_TRUE(loss.openInGameMenu);
        EXPECT_EQ(loss.deactivateApp, c.deactivate) << c.windowed << c.toggled;
        EXPECT_EQ(loss.minimise, c.minimise) << c.windowed << c.toggled;
        EXPECT_FALSE(flags.fullscreenToggled);
    }
}

TEST(WindowPlan, ModeFromSettingDesktopAndModeList) {
    struct Case {
        int setting, width, height;
        bool hasMode;
        bool ok, windowed, forced, fallback;
    };
    const Case cases[] = {
        // a 1024 x 768 mode listed: as the setting says, full screen on a small desktop
        {1, 1920, 1080, true, true, true, false, false},
        {0, 1920, 1080, true, true, false, false, false},
        {1, 1024, 768, true, true, false, true, false},
        {0, 800, 600, true, true, false, true, false},
        {1, 1025, 768, true, true, true, false, false},
        // no such mode: a window needs none; full screen on a large desktop opens a window
        {1, 1280, 1024, false, true, true, false, false},
        {0, 1280, 1024, false, true, true, false, true},
        {0, 1024, 768, false, false, false, true, false},
        {1, 1024, 600, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        const WindowPlan plan = planWindow(c.setting, c.width, c.height, c.hasMode);
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.width << "x" << c.height << " " << c.hasMode);
        EXPECT_EQ(plan.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(plan.windowed, c.windowed);
        }
        EXPECT_EQ(plan.settingForcedToZero, c.forced);
        EXPECT_EQ(plan.windowedFallback, c.fallback);
    }
}

TEST(WindowPlan, ToggleRefusal) {
    // The first argument is the current mode, true for windowed. Leaving full screen is refused on
    // a desktop of 1024 x 768 or 800 x 600 even when the mode is listed.
    EXPECT_TRUE(toggleRefused(false, 1024, 768, true));
    EXPECT_TRUE(toggleRefused(false, 800, 600, true));
    EXPECT_FALSE(toggleRefused(false, 1280, 1024, false)); // back to a window needs no mode
    EXPECT_FALSE(toggleRefused(true, 1280, 1024, true));
    EXPECT_TRUE(toggleRefused(true, 1280, 1024, false)); // no 1024 x 768 mode to go to
}

TEST(CursorRule, SystemArrowInMenusWhilePausedOrWithoutImage) {
    // The baseline: the calls expected to be false each change one of these arguments. A zero in
    // either image dimension counts as no image.
    EXPECT_TRUE(customCursorOn(1, false, 32, 32));
    EXPECT_TRUE(customCursorOn(-1, false, 32, 32));
    EXPECT_FALSE(customCursorOn(2, false, 32, 32));
    EXPECT_FALSE(customCursorOn(1, true, 32, 32));
    EXPECT_FALSE(customCursorOn(1, false, 0, 32));
    EXPECT_FALSE(customCursorOn(1, false, 32, 0));
}
