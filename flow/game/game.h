// The application object that the main loop drives: it is made after the window and the
// sound manager, set up once with initGL (GL defaults, the one-time game start, the
// isometric camera), turns pointer events into touch-region calls, makes the context manager
// on its first update step and updates it on every later one, draws the current context (or
// the loading screen) under the camera and the screen shake, and on deletion shuts the game
// down in a fixed order, writing "settings.bin" last.
#pragma once

#include <SFML/Graphics/Rect.hpp>

#include "engine/core/types.h"

namespace qor {

class Game {
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Shuts the game down (the settings are written here).
    virtual ~Game();

    /// Runs initGL and returns true.
    virtual bool init();

    /// A named pointer event ("onMouseDown", "onMouseUp", ...) at (position[0], position[1])
    /// in screen pixels.
    virtual void onEvent(const char* name, const float* position);

    /// Draws one frame into the logical screen rectangle.
    virtual void draw(const sf::FloatRect& rectangle);

    /// One fixed update step.
    void update();

    /// Opens the in-game menu (focus loss, Escape); does nothing where no menu applies.
    void openInGameMenu();

    /// The one-time set-up, right after the object is made: GL defaults and the game start.
    void initGL();

    /// The window was re-created with a new GL context (full-screen toggle): sets the GL
    /// defaults and the off-screen target up again in it.
    void restoreGL();
};

} // namespace qor

/// The one game object, made and deleted by the main loop; null outside it.
extern qor::Game* theGame;

/// 1 from the one-time game start to the shutdown; update and draw do nothing while 0.
extern u8 gameInitialized;
