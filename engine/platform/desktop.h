// The X display as the shell sees it: whether there is one, the desktop's size, the
// full-screen modes, and minimising a window.
#pragma once

#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowHandle.hpp>

#include "engine/core/screen.h"

namespace platform {

/// True when an X display can be opened (the window library aborts without one).
bool hasDisplay();

/// The desktop's width and height (the desktop video mode).
ScreenSize desktopSize();

/// The first full-screen mode of exactly width x height, whatever its colour depth, into
/// `mode`. False when the list has none.
bool findFullscreenMode(int width, int height, sf::VideoMode& mode);

/// Minimises (iconifies) the window.
void minimiseWindow(sf::WindowHandle window);

/// Marks `dialog` as a transient window of `owner`, so window managers keep it above it.
void setTransientFor(sf::WindowHandle dialog, sf::WindowHandle owner);

} // namespace platform
