// The record that the achievements script gives for one achievement: made by
// `iLua_DV_Achievement::getAchievementInfo` and kept in the player's list of unlocked ones.
#pragma once

#include <string>

#include "engine/core/types.h"

/// One achievement as the script describes it; the defaults stand when the script says nothing.
struct AchievementInfo {
    /// The asked name, the record's own copy.
    std::string name;
    /// The icon's image path, shown by the unlock popup.
    std::string image = " ";
    s32 value = 0;
    s64 number = 0;
    std::string text = " ";
};
