// The names of the settings in the settings store, in one place: every reader and writer of
// a setting uses these, so a misspelt name cannot quietly make a new setting (reading a
// missing name inserts it with 0).
#pragma once

inline constexpr const char* kSettingMusic = "music";       ///< music volume, 0..100
inline constexpr const char* kSettingSound = "sound";       ///< effect volume, 0..100
inline constexpr const char* kSettingProfile = "profile";   ///< the save slot in use
inline constexpr const char* kSettingLanguage = "language"; ///< the language index of the texts
inline constexpr const char* kSettingVersion = "version";   ///< the store's layout version
inline constexpr const char* kSettingWindowed = "windowed"; ///< 1 window, 0 full screen

/// The six key bindings, each a key code (0..320).
inline constexpr const char* kSettingMoveUp = "player_move_up";
inline constexpr const char* kSettingMoveLeft = "player_move_left";
inline constexpr const char* kSettingMoveDown = "player_move_down";
inline constexpr const char* kSettingMoveRight = "player_move_right";
inline constexpr const char* kSettingSwitchWeapon = "player_switch_weapon";
inline constexpr const char* kSettingSpecialAttack = "player_special_attack";
