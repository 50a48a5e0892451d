#include "engine/platform/desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

Display* ownDisplay = nullptr;
int (*previousErrorHandler)(Display*, XErrorEvent*) = nullptr;

// A request on our connection may name a window the window library has just made on its own
// connection, which the server need not have read yet (two connections are not ordered): the
// server then refuses it. Our requests are hints, so such a refusal is dropped; errors on any
// other connection go to the handler that was there before (Xlib's own exits the program).
int onXError(Display* display, XErrorEvent* error) {
    if (display == ownDisplay) return 0;
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

Display* openConnection() {
    ownDisplay = XOpenDisplay(nullptr);
    if (ownDisplay) previousErrorHandler = XSetErrorHandler(onXError);
    return ownDisplay;
}

/// Our own connection for window-manager requests; opened on first use, kept to exit.
Display* connection() {
    static Display* display = openConnection();
    return display;
}

} // namespace

bool hasDisplay() { return connection() != nullptr; }

ScreenSize desktopSize() {
    const sf::VideoMode mode = sf::VideoMode::getDesktopMode();
    return {static_cast<int>(mode.width), static_cast<int>(mode.height)};
}

bool findFullscreenMode(int width, int height, sf::VideoMode& mode) {
    for (const sf::VideoMode& m : sf::VideoMode::getFullscreenModes()) {
        if (static_cast<int>(m.width) == width && static_cast<int>(m.height) == height) {
            mode = m;
            return true;
        }
    }
    return false;
}

void minimiseWindow(sf::WindowHandle window) {
    Display* display = connection();
    if (!display || !window) return;
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
}

void setTransientFor(sf::WindowHandle dialog, sf::WindowHandle owner) {
    Display* display = connection();
    if (!display || !dialog || !owner) return;
    XSetTransientForHint(display, dialog, owner);
    XSync(display, False);
}

} // namespace platform
