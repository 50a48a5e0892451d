// Folders and files the game touches outside its data archive: the program's own folder,
// the save folder, and deleting a saved file.
#pragma once

#include <filesystem>

namespace platform {

/// The folder holding the running executable (the folder of /proc/self/exe).
std::filesystem::path programFolder();

/// The save folder, $XDG_DATA_HOME/Quarn/Dravolin/ when XDG_DATA_HOME is absolute, else
/// $HOME/.local/share/Quarn/Dravolin/, created on demand. When it cannot be made: one console
/// line and the working directory.
std::filesystem::path saveFolder();

/// Deletes a file; a missing file or a failure is ignored.
void deleteFile(const std::filesystem::path& file);

} // namespace platform
