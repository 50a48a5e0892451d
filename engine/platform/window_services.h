// The game window as the code below the shell reaches it: the full-screen toggle a menu
// action asks for, the window mode, and the projection of the logical screen. The shell owns
// the window, implements this interface and points `windowServices` at it while the window
// exists; before and after (tools, most tests) it is null. Every caller checks the pointer.
// Each service has a default body that does nothing, so a test double overrides only what it
// records.
#pragma once

class IWindowServices {
public:
    virtual ~IWindowServices() = default;

    /// Switches between windowed and full screen; false when refused (nothing changed).
    virtual bool toggleFullscreen() { return false; }
    /// True while the game runs in a window, false in full screen.
    virtual bool isWindowed() { return false; }
    /// Sets the viewport and projection of the logical screen again.
    virtual void setupProjection() {}
    /// The uniform scale of the last projection.
    virtual float projectionScale() { return 1.0f; }
};

/// The game window, or null.
extern IWindowServices* windowServices;
