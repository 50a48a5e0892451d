// The program and its main loop. Start-up makes the process the single instance, opens the
// game window, makes the sound manager and the game object; each pass then turns window
// events into the input tables and the game's pointer events, runs the game logic in fixed
// 16 ms steps and draws one frame, with no frame cap and no sleep.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>

#include "engine/core/loop_state.h"
#include "engine/core/types.h"
#include "shell/loop_rules.h"

/// Hands pending system messages to their windows before each update step. The window
/// library reads X events itself in pollEvent, so there is nothing to hand over here.
void pumpWin32Messages();

/// The loop's own state between passes.
class MainLoop {
public:
    /// The loop over gameWindow (which may be null in tests: window rows then do nothing).
    MainLoop();

    /// Reads the cursor image from the archive and makes the cursor sprite.
    void loadCursor();

    /// Handles one window event (the event table).
    void handleEvent(const sf::Event& event);

    /// One pass: events, time, quit request, cursor rule, managers, steps, frame. False once
    /// the window is closed.
    bool runPass();

    /// The cursor rule: the custom cursor replaces the system arrow unless a menu context is
    /// current, the game is paused or there is no cursor image.
    void applyCursorRule();

    /// Draws the custom cursor sprite when it is on, with the window library's GL states
    /// saved and restored around it.
    void drawCursor();

    /// True while the custom cursor is drawn instead of the system arrow.
    bool customCursorShown() const { return customCursor_; }

    /// The timing record (tests read it).
    const StepTimer& timer() const { return timer_; }

    /// Pointer y offset while windowed (see cursorYOffsetFor).
    int cursorYOffset = 0;

    /// A mouse button is held (moves repeat "onMouseDown").
    bool mouseHeld = false;

private:
    u32 focusGainedAtMs_ = 0; // getMonotonicMs at start-up and at the last focus gain
    StepTimer timer_;
    sf::Image cursorImage_;
    std::unique_ptr<sf::Texture> cursorTexture_; // made with the cursor: a texture needs a GL context
    sf::Sprite cursorSprite_;
    bool customCursor_ = false;
    bool firstFrameDrawn_ = false;

    void onClosed();
    void onLostFocus();
    void onGainedFocus();
    void onKeyPressed(int sfmlKey);
    void pointerEvent(const char* name, int x, int y);
    void drawFrame();
};

/// The whole program: start-up, the loop, shutdown. 0 after an orderly end, -1 when start-up
/// is refused. The arguments are not used.
int runGame(int argc, char** argv);
