#include "save/save_paths.h"

#include "engine/platform/files.h"

#include <string>

// The folder is asked for every time, as it is created on demand when missing.
std::filesystem::path getSettingsPath() { return platform::saveFolder() / "settings.bin"; }

std::filesystem::path getSaveGamePath(int slot) {
    return platform::saveFolder() / ("savegame_" + std::to_string(slot) + ".bin");
}

std::filesystem::path getAchievementsPath(int slot) {
    return platform::saveFolder() / ("achieve_" + std::to_string(slot) + ".bin");
}

std::filesystem::path getHighscoresPath() { return platform::saveFolder() / "highscores.bin"; }

void deleteSaveGame(int slot) { platform::deleteFile(getSaveGamePath(slot)); }

void deleteAchievements(int slot) { platform::deleteFile(getAchievementsPath(slot)); }
