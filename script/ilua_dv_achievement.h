// The player's achievements script ("game/data/luascripts/achievements.lua") and its hooks.
// Each hook that names an achievement returns the text the script answered, or nothing when
// the script failed or answered something other than a text (" " is returned as it is; the
// player treats it as no achievement).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/types.h"
#include "script/achievement_info.h"
#include "script/lua_script.h"

class iLua_DV_Achievement : public LuaScriptIphone_DV {
public:
    /// Tells the script that the player took damage; its answer is not read.
    void takeDamage();
    /// An enemy of `typeName` was killed by a hit with `elementFlags`.
    std::optional<std::string> enemyKill(const std::string& typeName, int elementFlags);
    /// The level `mapPath` ended.
    std::optional<std::string> levelEnd(const std::string& mapPath);
    /// The survival kill score changed to `score`.
    std::optional<std::string> newScore(int score);
    /// The level `mapPath` ended at `difficulty`; prints the script's answer on the console.
    std::optional<std::string> gameEnd(const std::string& mapPath, int difficulty);
    /// Asked at a level end after levelEnd and gameEnd.
    std::optional<std::string> levelEndDamage();
    /// The last object of `kind` (0 gravestone, 1 banner, 2 bookcase, 3 ice statue) in
    /// `mapPath` broke: ORs the script's level bits into the matching mask and names the
    /// achievement that completes it ("Desecrator" 7, "Vandal" 511, "Defacer" 15, "Shatter Star" 511).
    std::optional<std::string> onObjectDestruction(const std::string& mapPath, int kind, s32& graveStoneMask,
                                                   s32& bannerMask, s32& bookCaseMask);
    /// A new record for `name`, filled from the script's five answers where they are usable.
    std::unique_ptr<AchievementInfo> getAchievementInfo(const std::string& name);
};
