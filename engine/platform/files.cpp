/*
 * Finds the program and save folders and deletes files through the error_code calls, so a
 * filesystem failure leads to a fallback or is dropped instead of throwing.
 */
#include "engine/platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path saveFolder() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over and HOME is tried; if neither is absolute, base stays empty.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = fs::path(home) / ".local" / "share";
    }
    std::error_code ec;
    if (!base.empty()) {
        fs::path folder = base / "Quarn" / "Dravolin";
        // An existing folder is no error here, so repeated calls are fine.
        fs::create_directories(folder, ec);
        if (!ec && fs::is_directory(folder, ec)) return folder;
    }
    std::printf("Can't create the save folder; saving in the working directory\n");
    return fs::current_path(ec);
}

void deleteFile(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace platform
