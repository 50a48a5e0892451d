// The one game window: its mode (windowed or full screen at 1024 x 768), the full-screen
// toggle, the projection for the logical screen, the frame and the GL state the game relies
// on. The window is made by the main loop; these functions reach it through gameWindow.
// The code below the shell reaches the window through shellWindow (IWindowServices).
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include "engine/core/screen.h"
#include "engine/platform/window_services.h"
#include "shell/loop_rules.h"

/// 1 windowed, 0 full screen; from the setting "windowed", flipped by toggleFullscreen.
extern bool windowedMode;

/// The desktop's size, read once at start-up.
extern ScreenSize desktopSize;

/// True when the display lists a 1024 x 768 full-screen mode (read at start-up).
extern bool fullscreenModeAvailable;

/// fullscreenToggled and skipNextFocusLoss, shared by the toggle and the focus events.
extern FocusFlags focusFlags;

/// Uniform scale of the last setupProjection.
extern float projectionScale;

/// The game window while the main loop runs; null before and after.
extern sf::RenderWindow* gameWindow;

/// (Re)creates `window` as the game window: title "Dravolin", 24 depth bits, 8 stencil
/// bits, no antialiasing, title bar and close box when windowed, full screen otherwise; the
/// system cursor shown and the icon set when one was loaded.
void createGameWindow(sf::RenderWindow& window, const sf::VideoMode& mode, bool windowed);

/// Reads "game\icon.png" from the archive and sets it on the game window; without it the
/// window keeps no icon.
void loadWindowIcon();

/// Shows or hides the system arrow over the game window (only calls the window on a change).
void showSystemCursor(bool shown);

/// Switches between windowed and full screen by re-creating the window. False (with a
/// message box, and nothing changed) when the desktop or the display mode does not allow it.
bool toggleFullscreen();

/// Seconds since the last successful toggle (on the monotonic clock).
float secondsSinceToggle();

/// Viewport and orthographic projection of the logical screen, y downward.
void setupProjection();

/// Clears colour and depth, resets the modelview matrix and lets the game draw the frame.
void renderFrame();

/// Clear colour, client arrays and the framebuffer entry points of the current context.
bool initOpenGLState();

/// The window services over the functions above; runGame points windowServices at it
/// while the window exists.
class ShellWindow final : public IWindowServices {
public:
    bool toggleFullscreen() override { return ::toggleFullscreen(); }
    bool isWindowed() override { return windowedMode; }
    void setupProjection() override { ::setupProjection(); }
    float projectionScale() override { return ::projectionScale; }
};
extern ShellWindow shellWindow;
