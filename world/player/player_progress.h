// The part of the player that outlives a level: campaign progress, money, bought upgrade
// levels, the object-destruction masks, the hit streak, the survival score and the unlocked
// achievements, with how they are read from and written to the profile saves and the
// survival high scores, and how achievements are unlocked (from the achievements script's
// answers, from the hit streak, and from other code) and announced.
//
// PlayerCombatCharacterEntity derives from it, so the rest of the game reaches these fields
// and operations through `thePlayer`. The announcements (popup, sound) and the adventure
// save need a game in progress: they go through the game services and do nothing without
// them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/core/types.h"
#include "script/achievement_info.h"
#include "script/ilua_dv_achievement.h"
#include "world/combat/enemy_type.h"

class AdventureSaveDataC;
class Sprite;
struct HudMessageRequest;

/// The number of upgrade ids (0..19).
inline constexpr int kUpgradeCount = 20;

inline constexpr const char* kAchievementsScriptPath = "game/data/luascripts/achievements.lua";
inline constexpr const char* kAchievementSoundPath = "game/data/audio/sounds/achievement_01.wav";

/// The text id shown in the unlock message of an achievement name; 0 for any other name.
int achievementTextId(const std::string& name);
/// The survival kill score of an enemy type index; 0 outside 0..18.
int enemyKillReward(int enemyType);
/// The script name of an enemy type index ("zombie", ...); "" for 0 and outside 0..18.
const char* enemyTypeName(int enemyType);
/// The first level of a campaign: 10 for the adventure, campaign * 100 + 1 for the others.
int campaignFirstLevel(int campaign);
/// True when the level boost applies: 37 < progress < 100, or progress 37 finished.
bool levelBoostApplies(int progress, bool finished);
/// The unlock popup of an achievement: its icon as `background`, `text` as its text.
HudMessageRequest achievementMessage(const Sprite* background, const std::string& text);

class PlayerProgress {
public:
    /// Progress -1, everything else 0 or empty; opens the achievements script (a script that
    /// fails to load prints "lua error: ..." and leaves every hook at its default).
    PlayerProgress();
    virtual ~PlayerProgress();
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;

    /// Writes the adventure save (in a game context in campaign play only) and the
    /// achievement save (always).
    void saveState();
    /// Takes progress, money, masks and upgrade levels from `save` (the entries of
    /// currentCampaign; outside its vectors: progress -1, unfinished), then the achievements.
    void loadState(AdventureSaveDataC& save);
    /// In survival play: enters the money into the high scores and writes them; then the
    /// achievement save.
    void saveSurvival();
    /// Rebuilds the unlocked list from the achievement save, silently.
    void loadAchievements();
    /// True when `name` is unlocked (exact, case-sensitive).
    bool hasAchievement(const char* name) const;
    /// Unlocks `name` with the script's description of it; callers test hasAchievement first.
    void unlockAchievementByName(const char* name);
    /// Appends `info` (owned from now on); unless `silent` or without a game: the popup, the
    /// sound and the achievement save.
    void unlockAchievement(std::unique_ptr<AchievementInfo> info, bool silent);
    /// Unlocks a name a script hook answered, unless it is none, " " or already unlocked.
    void tryUnlock(const std::optional<std::string>& name);

    /// A kill of `enemyType` by a hit of `flags`: the script's enemyKill; in survival play
    /// the kill score, which becomes the money, and the script's newScore.
    void onEnemyKilled(int enemyType, int flags);
    /// The level `mapPath` ended: the script's levelEnd, gameEnd and levelEndDamage; saves.
    void onLevelEnd(const char* mapPath);
    /// The last object of `kind` in `mapPath` broke: the script's onObjectDestruction.
    void onObjectDestroyed(const char* mapPath, int kind);
    /// Reaching `level`: a higher level is taken and saved; the same level only takes the flag.
    void recordProgress(int level, bool finished);
    /// A player shot hit (or missed): the hit streak and its "Dead-Eye" achievements.
    void onShotResult(bool hit);
    /// True when the profile's save of currentCampaign stands at its first level, unfinished.
    bool isAtCampaignStart() const;

    s32 progress = -1;
    bool progressFinished = false;
    s32 money = 0;
    std::vector<s32> upgradeLevels = std::vector<s32>(kUpgradeCount, 0);
    s32 graveStoneMask = 0;
    s32 bannerMask = 0;
    s32 bookCaseMask = 0;
    s32 hitStreak = 0;
    s32 survivalScore = 0;
    s32 transitionTextId = 0;
    bool entryFromSave = false;
    std::vector<std::unique_ptr<AchievementInfo>> unlockedAchievements;
    iLua_DV_Achievement achievementScript;
    Sound achievementSound;

private:
    void writeAchievementSave() const;
    void announce(const AchievementInfo& info);
};
