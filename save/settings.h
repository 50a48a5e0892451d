// The settings store: the game's whole configuration as integers in one property bag,
// read from "settings.bin" once at start-up, read and changed in memory while the game runs,
// and written back when the store is deleted at shutdown (and at no other time).
//
// Every setting lives in the store's intMap under SaveBag::keyOf(name). Reading a setting is
// the map's insert-or-access: a missing key is inserted with 0 and then saved at exit.
// Names and defaults: "music" 100, "sound" 100, "profile" 1, "language" 0, "version" 1,
// "windowed" 0, and the six key bindings of inputActionNames (119 'w', 97 'a', 115 's',
// 100 'd', 114 'r', 277 Space).
#pragma once

#include "engine/core/types.h"
#include "save/save_bag.h"

#include <string>

/// The one settings store; null before loadSettings. Deleting it writes "settings.bin".
extern SaveBagWriter* settings;

/// The key names of the six key bindings: "player_move_up", "player_move_left",
/// "player_move_down", "player_move_right", "player_switch_weapon", "player_special_attack".
extern const std::string inputActionNames[6];

/// Makes the store from "settings.bin", or from the defaults when it cannot be read (nothing
/// is written then). An existing store is deleted (and so written) first.
void loadSettings();

/// The setting of that name, inserted with 0 when missing. Before loadSettings (and after
/// the store is gone) a scratch value that reads 0 and keeps nothing.
s32& settingValue(const std::string& name);
