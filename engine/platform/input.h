// The input tables the main loop fills from window events, and the pointer state. Keys are
// indexed by the SFML 1.x key codes (321 of them), which is also how the settings store keeps
// key bindings; legacyKeyCode maps the window library's own codes onto them. Main thread only.
#pragma once

#include "engine/core/types.h"

/// Number of key codes (SFML 1.x sf::Key::Count).
constexpr int kKeyCount = 321;

/// Key codes the shell itself tests.
constexpr int kKeyEscape = 256;
constexpr int kKeyLAlt = 259;
constexpr int kKeySpace = 277;
constexpr int kKeyReturn = 278;

/// The key is held.
extern bool keysDown[kKeyCount];

/// The key went down since the previous update step; cleared after every update step.
extern bool keysPressed[kKeyCount];

/// Pointer x, y (y corrected while windowed, see correctedPointerY) and 0.
extern float mousePosition[3];

/// 1 after a wheel event; cleared after every update step.
extern int mouseWheelMoved;

/// True when `code` can index the key tables (0..320). Every use of a stored key code checks it.
constexpr bool isKeyCode(int code) { return code >= 0 && code < kKeyCount; }

/// The SFML 1.x code of an SFML 2.5 sf::Keyboard::Key value, or -1 for Unknown and any code
/// outside the map (such codes never touch the tables).
int legacyKeyCode(int sfmlKey);

/// A key went down: its pressed entry is set only when it was up, so a held key with its
/// repeat events counts once. Returns false (and changes nothing) for codes outside 0..320.
bool pressKey(int code);

/// A key went up. Returns false (and changes nothing) for codes outside 0..320.
bool releaseKey(int code);

/// Clears both key tables.
void clearKeys();

/// Pointer y as the game sees it: y + windowed x cursorYOffset.
constexpr float correctedPointerY(int y, bool windowed, int cursorYOffset) {
    return static_cast<float>(y + (windowed ? cursorYOffset : 0));
}

/// The title-bar correction of pointer y: `titleBarCorrection` on a desktop exactly 768
/// high, else 0. On X11 the window library already reports client-area coordinates, so the
/// shell passes kTitleBarCorrection (0).
constexpr int cursorYOffsetFor(int desktopHeight, int titleBarCorrection) {
    return desktopHeight == 768 ? titleBarCorrection : 0;
}

/// This platform's title-bar correction (pointer coordinates are relative to the client area).
constexpr int kTitleBarCorrection = 0;
