#include "engine/platform/desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {
/// Our own connection for window-manager requests; opened on first use, kept to exit.
Display* connection() {
    static Display* display = XOpenDisplay(nullptr);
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
    XFlush(display);
}

void setTransientFor(sf::WindowHandle dialog, sf::WindowHandle owner) {
    Display* display = connection();
    if (!display || !dialog || !owner) return;
    XSetTransientForHint(display, dialog, owner);
    XFlush(display);
}

} // namespace platform
