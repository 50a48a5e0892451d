/*
 * Carries the player's lasting state between play and the profile saves, and turns game events
 * into achievements. Kills, level ends and destroyed objects are put to the achievements script,
 * whose answers pass through tryUnlock, while hit streaks are checked against a fixed table here.
 * Both routes end in unlockAchievement, which takes ownership of the entry, announces it and
 * writes the achievement save. Campaign values sit in save vectors indexed by currentCampaign, so
 * they are read and written through bounds-checked helpers. The script has to be loaded by the
 * constructor before an event can produce an unlock.
 */
#include "world/player/player_progress.h"

#include <cstdio>
#include <limits>

#include "engine/assets/localization_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "save/save_data.h"
#include "script/script_game_link.h"
#include "world/campaign_state.h"
#include "world/combat/enemy_type.h"
#include "world/game_services.h"

namespace {

struct NamedTextId {
    const char* name;
    int textId;
};

// The first thirty names take the even ids 60..118 in this order; the winter five count down.
constexpr NamedTextId kAchievementTextIds[] = {
    {"Bottom Feeder", 60},
    {"Hunter", 62},
    {"Assassin", 64},
    {"Death Dealer", 66},
    {"Top of the Food-Chain", 68},
    {"Minor Silent Treatment", 70},
    {"Major Silent Treatment", 72},
    {"Minor Brain Bath", 74},
    {"Major Brain Bath", 76},
    {"Grave Digger", 78},
    {"Carnie Master", 80},
    {"Uneducation", 82},
    {"Been There, Done That", 84},
    {"Laid To Rest", 86},
    {"A Glutton for Punishment", 88},
    {"Supernatural", 90},
    {"A Walk in the Park", 92},
    {"Desecrator", 94},
    {"Vandal", 96},
    {"Defacer", 98},
    {"Dead Trilogy", 100},
    {"Silver Bullet Bronze", 102},
    {"Silver Bullet Silver", 104},
    {"Silver Bullet Gold", 106},
    {"Silver Bullet Platinum", 108},
    {"Dead-Eye Bronze", 110},
    {"Dead-Eye Silver", 112},
    {"Dead-Eye Gold", 114},
    {"Dead-Eye Platinum", 116},
    {"Extermination", 118},
    {"Paranormal Paranoia", 438},
    {"Overload", 436},
    {"Ice Scream", 434},
    {"Melt Down", 432},
    {"Shatter Star", 430},
};

// The hit streaks that unlock the "Dead-Eye" achievements.
struct StreakAward {
    int hits;
    const char* name;
};
// Each count is matched exactly, so a row fires at the moment the streak reaches it: the tenth hit
// in a row gives Bronze, the eleventh nothing.
constexpr StreakAward kStreakAwards[] = {
    {10, "Dead-Eye Bronze"}, {20, "Dead-Eye Silver"}, {30, "Dead-Eye Gold"}, {40, "Dead-Eye Platinum"}};

// The entry of `campaign` in a per-campaign vector of the save, or nothing when the campaign
// lies outside it (currentCampaign comes from a menu file).
const s32* campaignEntry(const std::vector<s32>& values, int campaign) {
    // The negative test has to come before the cast, since -1 as size_t would become a huge index.
    if (campaign < 0 || static_cast<size_t>(campaign) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(campaign)];
}

// A campaign outside the vector is dropped silently; the vector is not grown to fit it.
void setCampaignEntry(std::vector<s32>& values, int campaign, s32 value) {
    if (campaign < 0 || static_cast<size_t>(campaign) >= values.size()) return;
    values[static_cast<size_t>(campaign)] = value;
}

} // namespace

int achievementTextId(const std::string& name) {
    for (const NamedTextId& entry : kAchievementTextIds)
        if (name == entry.name) return entry.textId;
    return 0;
}

int enemyKillReward(int enemyType) {
    return enemyType >= 0 && enemyType < kEnemyTypeCount ? enemyKillRewards[enemyType] : 0;
}

const char* enemyTypeName(int enemyType) {
    return enemyType >= 0 && enemyType < kEnemyTypeCount ? enemyTypeNames[enemyType] : "";
}

// The adventure, campaign 0, starts at 10; campaign 2 starts at 2 * 100 + 1 = 201.
int campaignFirstLevel(int campaign) { return campaign == 0 ? 10 : campaign * 100 + 1; }

// Level 37 counts only once finished, 38 to 99 count whatever the flag says, and 100 upwards is
// excluded, which keeps out the other campaigns, whose levels start at 101.
bool levelBoostApplies(int progress, bool finished) {
    return (progress > 37 && progress < 100) || (progress == 37 && finished);
}

HudMessageRequest achievementMessage(const Sprite* background, const std::string& text) {
    return popupMessage(background, text, 400, 60);
}

PlayerProgress::PlayerProgress() {
    achievementScript.open();
    if (achievementScript.state() &&
        achievementScript.loadFile(achievementScript.state(), kAchievementsScriptPath) != 0)
        achievementScript.reportError();
}

PlayerProgress::~PlayerProgress() = default;

void PlayerProgress::writeAchievementSave() const {
    AchievementSaveDataC* save = AchievementSaveDataC::getInstance();
    // The list is rebuilt from unlockedAchievements on every write, so names present only in the
    // save object are lost; load them first to keep them.
    save->achievements.clear();
    for (const auto& info : unlockedAchievements) save->achievements.push_back(info->name);
    save->save();
}

void PlayerProgress::saveState() {
    // Mode 0 is campaign play. The null test must stay first because the other two calls go
    // through the pointer.
    if (gameServices && gameServices->isGameContextCurrent() && gameServices->currentContextMode() == 0) {
        AdventureSaveDataC* save = AdventureSaveDataC::getInstance();
        setCampaignEntry(save->savedTransitionId, currentCampaign, progress);
        setCampaignEntry(save->savedFinishFlag, currentCampaign, progressFinished ? 1 : 0);
        setCampaignEntry(save->difficulty, currentCampaign, currentDifficulty);
        save->savedMoney = money;
        save->numGraveStoneLevels = graveStoneMask;
        save->numBannerLevels = bannerMask;
        save->numBookCaseLevels = bookCaseMask;
        save->levelEntrancePoint = entryPointName;
        save->upgradeLevels = upgradeLevels;
        save->textTransID = transitionTextId;
        save->save();
    }
    writeAchievementSave();
}

void PlayerProgress::loadState(AdventureSaveDataC& save) {
    const s32* level = campaignEntry(save.savedTransitionId, currentCampaign);
    const s32* finished = campaignEntry(save.savedFinishFlag, currentCampaign);
    // With no entry for this campaign the progress becomes -1, below every real level, so the
    // first recordProgress call is taken as an advance.
    progress = level ? *level : -1;
    progressFinished = finished && *finished != 0;
    money = save.savedMoney;
    graveStoneMask = save.numGraveStoneLevels;
    bannerMask = save.numBannerLevels;
    bookCaseMask = save.numBookCaseLevels;
    // The player load buys every id again at price 0, which adds the one back.
    for (int id = 0; id < kUpgradeCount; ++id) {
        // A save with fewer entries than kUpgradeCount reads as level 0 for the missing ids. A
        // saved 3 is held as 2 until the repurchase; 0 stays 0 rather than going negative.
        const s32 saved = static_cast<size_t>(id) < save.upgradeLevels.size() ? save.upgradeLevels[id] : 0;
        upgradeLevels[id] = saved > 0 ? saved - 1 : 0;
    }
    loadAchievements();
}

void PlayerProgress::saveSurvival() {
    if (gameServices && gameServices->currentContextMode() == 1) {
        SurvivalSaveDataC* scores = SurvivalSaveDataC::getInstance();
        // Loading first lets the new score join the stored ones instead of replacing them.
        scores->load();
        scores->insertScore(money);
        scores->save();
        // The instance is gone after this call, so scores must not be used below it.
        SurvivalSaveDataC::destroyInstance();
    }
    writeAchievementSave();
}

void PlayerProgress::loadAchievements() {
    AchievementSaveDataC* save = AchievementSaveDataC::getInstance();
    save->load();
    unlockedAchievements.clear();
    for (const std::string& name : save->achievements)
        unlockedAchievements.push_back(achievementScript.getAchievementInfo(name));
}

bool PlayerProgress::hasAchievement(const char* name) const {
    if (!name) return false;
    for (const auto& info : unlockedAchievements)
        if (info->name == name) return true;
    return false;
}

void PlayerProgress::unlockAchievementByName(const char* name) {
    if (!name) return;
    unlockAchievement(achievementScript.getAchievementInfo(name), false);
}

// Does not look for duplicates: an entry passed twice is listed twice, so callers check
// hasAchievement beforehand. A null info is ignored.
void PlayerProgress::unlockAchievement(std::unique_ptr<AchievementInfo> info, bool silent) {
    if (!info) return;
    // The reference stays valid after the move, because only the pointer changes hands and the
    // object itself stays where it is on the heap.
    AchievementInfo& unlocked = *info;
    unlockedAchievements.push_back(std::move(info));
    // Without a context manager (the placeholder player of the start-up) nothing is shown.
    if (!gameServices || silent) return;
    announce(unlocked);
    writeAchievementSave();
}

void PlayerProgress::announce(const AchievementInfo& info) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Sprite icon(getTexture(info.image), false, identity);
    icon.batched_ = 1;
    icon.batchState_ = kQuadIdentity | kQuadNoDepthTest;
    const char* text = LocalizationManager::getInstance()->getText(achievementTextId(info.name));
    // Outside a game context the queue's owner drops it.
    gameServices->pushHudMessage(achievementMessage(&icon, text ? text : ""));

    achievementSound.load(kAchievementSoundPath);
    if (achievementSound.handle.buffer()) achievementSound.play(1.0f);
}

void PlayerProgress::tryUnlock(const std::optional<std::string>& name) {
    // The script may answer with nothing or with a single space; both mean no unlock. The
    // hasAchievement test keeps a repeated answer from being announced again.
    if (!name || *name == " " || hasAchievement(name->c_str())) return;
    unlockAchievement(achievementScript.getAchievementInfo(*name), false);
}

void PlayerProgress::onEnemyKilled(int enemyType, int flags) {
    tryUnlock(achievementScript.enemyKill(enemyTypeName(enemyType), flags));
    if (gameServices && gameServices->currentContextMode() == 1) {
        // The total is updated before newScore is asked, so the script judges the score with this
        // kill included. The money set here is also what saveSurvival enters into the high scores.
        survivalScore += enemyKillReward(enemyType);
        // In survival play the money shown is the kill score.
        money = survivalScore;
        tryUnlock(achievementScript.newScore(survivalScore));
    }
}

void PlayerProgress::onLevelEnd(const char* mapPath) {
    const std::string path = mapPath ? mapPath : "";
    tryUnlock(achievementScript.levelEnd(path));
    tryUnlock(achievementScript.gameEnd(path, currentDifficulty));
    tryUnlock(achievementScript.levelEndDamage());
    // Saving comes last so that achievements unlocked by the three hooks above are in the list
    // when it is written.
    saveState();
}

void PlayerProgress::onObjectDestroyed(const char* mapPath, int kind) {
    tryUnlock(
        achievementScript.onObjectDestruction(mapPath ? mapPath : "", kind, graveStoneMask, bannerMask, bookCaseMask));
}

// With progress at 12, level 13 is stored and saved at once, level 12 changes only the flag in
// memory until some later save, and level 11 is ignored.
void PlayerProgress::recordProgress(int level, bool finished) {
    if (level > progress) {
        progress = level;
        progressFinished = finished;
        saveState();
    } else if (level == progress) {
        progressFinished = finished;
    }
}

void PlayerProgress::onShotResult(bool hit) {
    if (!hit) {
        hitStreak = 0;
        return;
    }
    // The streak stops at the largest s32, as incrementing past it would be signed overflow. A
    // miss restarts it at 0, so a count such as 10 can be reached again; the check below prevents
    // a second unlock.
    if (hitStreak < std::numeric_limits<s32>::max()) ++hitStreak;
    for (const StreakAward& award : kStreakAwards)
        if (hitStreak == award.hits && !hasAchievement(award.name)) unlockAchievementByName(award.name);
}

// Looks at the save object rather than the live progress. A campaign without an entry counts as -1
// and unfinished, hence as being at its start.
bool PlayerProgress::isAtCampaignStart() const {
    const AdventureSaveDataC& save = *AdventureSaveDataC::getInstance();
    const s32* level = campaignEntry(save.savedTransitionId, currentCampaign);
    const s32* finished = campaignEntry(save.savedFinishFlag, currentCampaign);
    return (level ? *level : -1) <= campaignFirstLevel(currentCampaign) && !(finished && *finished != 0);
}
