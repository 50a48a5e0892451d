// The game's two modal dialogs: the message box (a title, one line of text, OK) and the
// "Confirm Quit" dialog (OK, Cancel) owned by the game window. The real ones are small SFML
// windows with their text in DejaVu Sans; tests install scripted answers with setDialogs.
#pragma once

#include <SFML/Window/WindowHandle.hpp>

#include <string>

namespace platform {

/// The dialogs in use.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// Shows `text` titled `title` with an OK button until it is dismissed, and writes the
    /// same line on stderr. Returns true when the box's window took the keyboard focus (false
    /// when there is no display and only stderr got the line).
    virtual bool messageBox(const std::string& title, const std::string& text) = 0;

    /// Asks "Confirm Quit" over `owner` (0: no owner). True for OK (mouse or Return), false
    /// for Cancel (mouse, Escape, or closing the dialog).
    virtual bool confirmQuit(sf::WindowHandle owner) = 0;
};

/// The dialogs in use: the real ones unless a test installed others.
Dialogs& dialogs();

/// Installs dialogs (not owned); null restores the real ones.
void setDialogs(Dialogs* d);

/// dialogs().messageBox(title, text).
bool messageBox(const std::string& title, const std::string& text);

/// dialogs().confirmQuit(owner).
bool confirmQuit(sf::WindowHandle owner);

/// The font of the dialogs' text.
inline constexpr const char* kDialogFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace platform
