/*
 * Decides timing, focus and window mode from the values passed in, changing only the timer or
 * flags handed over by reference. A pass calls beginPass once, then endStep after each step it
 * returned; skipping an endStep would count that step again next pass.
 */
#include "shell/loop_rules.h"

u32 beginPass(StepTimer& timer, u32 nowMs) {
    timer.previousPassMs = timer.lastPassMs;
    timer.lastPassMs = nowMs;
    u32 delta = 0;
    if (timer.previousPassMs == 0 || timer.previousPassMs > timer.lastPassMs) {
        timer.previousPassMs = timer.lastPassMs;
    } else {
        delta = timer.lastPassMs - timer.previousPassMs;
    }
    timer.stepAccumulator += delta;
    // With 10 ms left over and 25 ms elapsed, 35 / 16 gives 2 steps; two endStep calls then leave
    // 3 ms for the next pass.
    return timer.stepAccumulator / fixedStepMs;
}

void endStep(StepTimer& timer) { timer.stepAccumulator -= fixedStepMs; }

FocusLoss onFocusLost(FocusFlags& flags, float secondsSinceFocus, bool windowed) {
    FocusLoss loss;
    // Exactly 1.0 s is still ignored, and a pending skip survives because the flags are not
    // touched yet.
    if (!(secondsSinceFocus > 1.0f)) return loss;
    if (flags.skipNextFocusLoss) {
        flags.skipNextFocusLoss = false;
        return loss;
    }
    loss.handled = true;
    loss.openInGameMenu = true;
    loss.deactivateApp = !flags.fullscreenToggled;
    loss.minimise = !windowed && !flags.fullscreenToggled;
    flags.fullscreenToggled = false;
    flags.skipNextFocusLoss = false;
    return loss;
}

WindowPlan planWindow(int windowedSetting, int desktopWidth, int desktopHeight, bool has1024x768Mode) {
    WindowPlan plan;
    plan.windowed = windowedSetting != 0;
    const bool small = isSmallDesktop(desktopWidth, desktopHeight);
    if (small) {
        plan.windowed = false;
        plan.settingForcedToZero = true;
    }
    if (has1024x768Mode || plan.windowed) return plan;
    // Many X servers list only the native size; a window needs no mode, and a desktop larger
    // than the game holds one.
    if (small) {
        // Neither mode is possible here, so the caller must stop start-up.
        plan.ok = false;
    } else {
        plan.windowed = true;
        plan.windowedFallback = true;
    }
    return plan;
}

bool toggleRefused(bool windowed, int desktopWidth, int desktopHeight, bool has1024x768Mode) {
    if (!windowed) return isSmallDesktop(desktopWidth, desktopHeight);
    return !has1024x768Mode;
}
