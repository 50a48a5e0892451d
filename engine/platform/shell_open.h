// Opening a string (a web address from a menu file) with the desktop's "open" handler. The
// string is passed to xdg-open as one argument and never parsed by a shell.
#pragma once

#include <string>

namespace platform {

/// Where open requests go: xdg-open unless a test installed a recorder.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    /// Starts the handler for `target`; false (and a console line) when it cannot start.
    virtual bool open(const std::string& target) = 0;
};

/// Installs an opener (not owned); null restores xdg-open.
void setShellOpener(ShellOpener* opener);

/// False for strings that could be taken for something other than one target: empty ones
/// and ones starting with '-' (an option to xdg-open).
bool isOpenableString(const std::string& target);

/// Opens `target` when isOpenableString allows it; false when refused or when it fails.
bool shellOpen(const std::string& target);

} // namespace platform
