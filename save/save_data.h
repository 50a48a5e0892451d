// The save-data family: one lazily made global object per kind of saved file, each able to
// write its file (save) and refill itself from it (load).
//
//   AdventureSaveDataC    "savegame_<slot>.bin"  a profile's adventure progress
//   AchievementSaveDataC  "achieve_<slot>.bin"   the names of a profile's unlocked achievements
//   SurvivalSaveDataC     "highscores.bin"       the five best survival scores, all profiles
//
// Each moves its values through a transfer record (or straight through the bag for the
// name list) and a SaveBagWriter that writes the file as it goes out of scope. A file that
// cannot be read, or reads as a bag without what it should hold, gives the values of a new
// profile (or an empty list, or an empty table); nothing is reported beyond "IOS Fail".
#pragma once

#include "engine/core/types.h"
#include "save/save_bag.h"

#include <string>
#include <vector>

/// The base of the three save-data objects.
class SaveData {
public:
    /// True from construction until the first load (for the high scores: until a load reads
    /// the file).
    bool isNew_ = true;

    virtual ~SaveData() = default;
    /// Writes the object's file; a failure leaves the old file and is not reported.
    virtual void save() = 0;
    /// Refills the object from its file, or with its new-profile values.
    virtual void load() = 0;
};

/// The adventure values on their way between the object and a bag.
struct AdventureSaveRecord {
    std::vector<s32> savedTransitionId;
    std::vector<s32> savedFinishFlag;
    s32 savedMoney = 0;
    s32 numGraveStoneLevels = 0;
    s32 numBannerLevels = 0;
    s32 numBookCaseLevels = 0;
    std::vector<s32> difficulty;
    std::vector<s32> upgradeLevels;
    std::string levelEntrancePoint;
    s32 textTransID = 0;

    /// Takes the values from a savegame bag; false when its "version" is not 2 or a key is
    /// missing (or stored as another type), and the record is then left as it was.
    bool readFromBag(const SaveBag& bag);
    /// Stores the values and "version" = 2 in the bag.
    void writeToBag(SaveBag& bag) const;
};

/// One profile's adventure progress: "savegame_<slot>.bin".
class AdventureSaveDataC : public SaveData {
public:
    /// Length of the per-campaign vectors of a new profile.
    static constexpr int kCampaignSlots = 32;
    /// Length of the upgrade-level vector of a new profile.
    static constexpr int kUpgradeSlots = 64;

    int slot_ = 1;
    std::vector<s32> savedTransitionId; // per campaign: the level to continue at
    std::vector<s32> savedFinishFlag;   // per campaign: finished
    s32 savedMoney = 0;
    s32 numGraveStoneLevels = 0; // bit masks of levels whose objects of that kind all fell
    s32 numBannerLevels = 0;
    s32 numBookCaseLevels = 0;
    std::vector<s32> difficulty; // per campaign
    std::vector<s32> upgradeLevels;
    std::string levelEntrancePoint;
    s32 textTransID = 0;

    /// The global instance, made on the first call.
    static AdventureSaveDataC* getInstance();
    /// Deletes the global instance (without saving); the next getInstance makes a new one.
    static void destroyInstance();

    /// Writes "savegame_<slot_>.bin".
    void save() override;
    /// Reads "savegame_<slot_>.bin"; a missing or unusable file gives the new-profile values,
    /// and vectors shorter than a new profile's are filled up with its values.
    void load() override;

    /// Sets every saved value to that of a new profile.
    void setNewProfileValues();
    /// Copies the ten saved values into a record.
    void toRecord(AdventureSaveRecord& record) const;
    /// Copies the ten saved values from a record.
    void fromRecord(const AdventureSaveRecord& record);

private:
    static AdventureSaveDataC* instance_;
};

/// One profile's unlocked achievements, in unlock order: "achieve_<slot>.bin".
class AchievementSaveDataC : public SaveData {
public:
    int slot_ = 1;
    std::vector<std::string> achievements;

    /// The global instance, made on the first call.
    static AchievementSaveDataC* getInstance();
    /// Deletes the global instance; the next getInstance makes a new one.
    static void destroyInstance();

    /// The name list becomes the `name` fields of the given records, in order.
    template <class Info>
    void setAchievements(const std::vector<Info*>& infos) {
        achievements.clear();
        for (const Info* info : infos) achievements.push_back(nameOf(info->name));
    }

    /// Writes "achieve_<slot_>.bin".
    void save() override;
    /// Reads "achieve_<slot_>.bin"; anything unreadable gives an empty list.
    void load() override;

    /// Takes the name list from a bag; empty when the bag has none.
    void readFromBag(const SaveBag& bag);
    /// Stores the name list in the bag.
    void writeToBag(SaveBag& bag) const;

private:
    static std::string nameOf(const char* name) { return name ? name : ""; }
    static std::string nameOf(const std::string& name) { return name; }

    static AchievementSaveDataC* instance_;
};

/// The high-score table on its way between the object and a bag.
struct SurvivalSaveRecord {
    std::vector<s32> scores;
    s32 count = 0;

    /// Takes "numHighscores" and "highscores" from a bag (0 and empty when missing).
    void readFromBag(const SaveBag& bag);
    /// Stores "numHighscores" = count and "highscores" = scores in the bag.
    void writeToBag(SaveBag& bag) const;
};

/// The five best survival scores, best first, shared by every profile: "highscores.bin".
class SurvivalSaveDataC : public SaveData {
public:
    static constexpr int kScoreCount = 5;

    std::vector<s32> scores = std::vector<s32>(kScoreCount, 0);

    /// The global instance, made on the first call.
    static SurvivalSaveDataC* getInstance();
    /// Deletes the global instance (without saving); the next getInstance makes a new one.
    static void destroyInstance();

    /// Writes "highscores.bin" with the five scores.
    void save() override;
    /// Reads "highscores.bin": isNew_ is 1 and the scores stay when it cannot be read; else
    /// the stored scores (at most five, at most as many as stored) and zeros after them.
    void load() override;
    /// Puts the score in the table above the first entry it beats (strictly); false and no
    /// change when it beats none.
    bool insertScore(int score);

    /// Copies the table into a record (count 5).
    void toRecord(SurvivalSaveRecord& record) const;

private:
    static SurvivalSaveDataC* instance_;
};
