// Where the saved files live: the save folder of the platform layer and the name of every
// file the game writes there, plus the deletion of one profile's files.
#pragma once

#include <filesystem>

/// The settings file: save folder + "settings.bin".
std::filesystem::path getSettingsPath();
/// A profile's adventure save: save folder + "savegame_<slot>.bin".
std::filesystem::path getSaveGamePath(int slot);
/// A profile's achievement list: save folder + "achieve_<slot>.bin".
std::filesystem::path getAchievementsPath(int slot);
/// The survival high scores, shared by every profile: save folder + "highscores.bin".
std::filesystem::path getHighscoresPath();

/// Deletes a profile's "savegame_<slot>.bin"; a missing file is no error.
void deleteSaveGame(int slot);
/// Deletes a profile's "achieve_<slot>.bin"; a missing file is no error.
void deleteAchievements(int slot);
