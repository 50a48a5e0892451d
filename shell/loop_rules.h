// The main loop's rules as plain functions over small state records, so they can be run
// without a window: the fixed-step timing, the focus rules, the window-mode choice at
// start-up and the cursor rule.
#pragma once

#include "engine/core/timing.h"
#include "engine/core/types.h"

/// Time bookkeeping of the loop's passes, in milliseconds of the monotonic clock.
struct StepTimer {
    u32 previousPassMs = 0;
    u32 lastPassMs = 0;
    u32 stepAccumulator = 0;
};

/// Starts a pass at `nowMs`: the time since the previous pass joins the accumulator (nothing
/// on the first pass or when the clock went back). Returns the number of fixedStepMs steps
/// the pass runs (all whole steps in the accumulator, no upper bound). The loop reads
/// `nowMs` from the monotonic clock, so a wall clock set forward (a time change, a network
/// time step, a resume from suspend) runs no steps for the time it skipped.
u32 beginPass(StepTimer& timer, u32 nowMs);

/// One step has run: its fixedStepMs leave the accumulator.
void endStep(StepTimer& timer);

/// The focus flags the events and the full-screen toggle share.
struct FocusFlags {
    bool fullscreenToggled = false; ///< a toggle just re-created the window
    bool skipNextFocusLoss = false; ///< a message box took the focus; its loss is not the player's
};

/// What one LostFocus event does.
struct FocusLoss {
    bool handled = false; ///< false: ignored, nothing below happens
    bool openInGameMenu = false;
    bool deactivateApp = false; ///< appActive = 0 and the music stream paused
    bool minimise = false;
};

/// The LostFocus rule: ignored within 1 s of the last focus gain (or start-up); a pending
/// skip is only cleared; otherwise the in-game menu opens and, outside a toggle, the game
/// stops (and a full-screen window is minimised). Updates `flags`.
FocusLoss onFocusLost(FocusFlags& flags, float secondsSinceFocus, bool windowed);

/// True when the desktop is not larger than 1024 x 768 (the game then runs full screen).
constexpr bool isSmallDesktop(int width, int height) { return width <= 1024 && height <= 768; }

/// How start-up opens the window.
struct WindowPlan {
    bool ok = true; ///< false: "Couldn't Initialize Video"
    bool windowed = false;
    bool settingForcedToZero = false; ///< small desktop: "windowed" is set to 0
    bool windowedFallback = false;    ///< full screen asked, no 1024 x 768 mode: windowed instead
};

/// The window mode from the setting "windowed", the desktop size and whether a 1024 x 768
/// full-screen mode is listed.
WindowPlan planWindow(int windowedSetting, int desktopWidth, int desktopHeight, bool has1024x768Mode);

/// The toggle is refused from full screen on a small desktop, and into full screen when no
/// 1024 x 768 full-screen mode is listed.
bool toggleRefused(bool windowed, int desktopWidth, int desktopHeight, bool has1024x768Mode);

/// The custom cursor replaces the system arrow unless a menu context (type 2) is current,
/// the game is paused, or the cursor image is empty.
constexpr bool customCursorOn(int contextType, bool paused, unsigned width, unsigned height) {
    return contextType != 2 && !paused && static_cast<u64>(width) * height != 0;
}
