/*
 * Turns a profile's adventure progress into a versioned bag and back, with AdventureSaveRecord as
 * the step between. Saving copies the object into a record and the record into a SaveBagWriter,
 * whose destructor writes the file; loading runs the other way and accepts a record only as a
 * whole. The index-to-value functions at the top supply both a fresh profile and the missing tail
 * of a short stored vector.
 */
#include "save/save_data.h"

#include "save/save_paths.h"

namespace {

// The new profile's entry of each per-campaign or per-upgrade vector: campaign 0 starts at
// level 10, campaign i at level 100 * i + 1; only campaign 0 starts on difficulty 1.
s32 newTransitionId(int i) { return i == 0 ? 10 : 100 * i + 1; }
s32 newFinishFlag(int) { return 0; }
s32 newDifficulty(int i) { return i == 0 ? 1 : 0; }
s32 newUpgradeLevel(int) { return 1; }

// The callback gets the index of each element: 32 elements from newTransitionId come out as 10,
// 101, 201 and so on up to 3101.
std::vector<s32> newVector(int length, s32 (*valueAt)(int)) {
    std::vector<s32> v;
    v.reserve(length);
    for (int i = 0; i < length; ++i) v.push_back(valueAt(i));
    return v;
}

// The game indexes these vectors by campaign and upgrade slot without looking at their
// length, so a shorter stored vector is filled up with the new profile's values.
void padVector(std::vector<s32>& v, int length, s32 (*valueAt)(int)) {
    // Counting starts at the stored length, so stored values stay: 3 stored transition ids are
    // followed by 301, 401 and so on up to 3101. A vector already long enough skips the loop and
    // is not cut.
    for (int i = int(v.size()); i < length; ++i) v.push_back(valueAt(i));
}

// Looks in the map itself because SaveBag::getInt gives 0 for a missing key, which a stored 0
// would look like. On false, out is untouched.
bool readInt(const SaveBag& bag, const char* name, s32& out) {
    auto it = bag.intMap.find(SaveBag::keyOf(name));
    if (it == bag.intMap.end()) return false;
    out = it->second;
    return true;
}

bool readIntVector(const SaveBag& bag, const char* name, std::vector<s32>& out) {
    const std::vector<s32>* found = bag.findIntVector(name);
    if (!found) return false;
    out = *found;
    return true;
}

} // namespace

AdventureSaveDataC* AdventureSaveDataC::instance_ = nullptr;

AdventureSaveDataC* AdventureSaveDataC::getInstance() {
    if (!instance_) instance_ = new AdventureSaveDataC;
    return instance_;
}

void AdventureSaveDataC::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

bool AdventureSaveRecord::readFromBag(const SaveBag& bag) {
    s32 version = 0;
    // An absent version fails in readInt, so an empty bag ends here too.
    if (!readInt(bag, "version", version) || version != 2) return false;
    // The values gather in a local record and are moved over this one only once every key was
    // found, so a failure halfway changes nothing here.
    AdventureSaveRecord read;
    auto entryPoint = bag.stringMap.find(SaveBag::keyOf("levelEntrancePoint"));
    bool complete = readIntVector(bag, "savedTransitionId", read.savedTransitionId) &&
                    readIntVector(bag, "savedFinishFlag", read.savedFinishFlag) &&
                    readIntVector(bag, "difficulty", read.difficulty) && readInt(bag, "savedMoney", read.savedMoney) &&
                    readInt(bag, "numGraveStoneLevels", read.numGraveStoneLevels) &&
                    readInt(bag, "numBannerLevels", read.numBannerLevels) &&
                    readInt(bag, "numBookCaseLevels", read.numBookCaseLevels) &&
                    readInt(bag, "textTransID", read.textTransID) && entryPoint != bag.stringMap.end() &&
                    readIntVector(bag, "upgradeLevels", read.upgradeLevels);
    if (!complete) return false;
    // Dereferencing the iterator is valid only now, after complete has ruled out end().
    read.levelEntrancePoint = entryPoint->second;
    *this = std::move(read);
    return true;
}

void AdventureSaveRecord::writeToBag(SaveBag& bag) const {
    bag.intVectorMap[SaveBag::keyOf("savedTransitionId")] = savedTransitionId;
    bag.intVectorMap[SaveBag::keyOf("savedFinishFlag")] = savedFinishFlag;
    bag.intVectorMap[SaveBag::keyOf("difficulty")] = difficulty;
    bag.intVectorMap[SaveBag::keyOf("upgradeLevels")] = upgradeLevels;
    bag.intMap[SaveBag::keyOf("savedMoney")] = savedMoney;
    bag.intMap[SaveBag::keyOf("numGraveStoneLevels")] = numGraveStoneLevels;
    bag.intMap[SaveBag::keyOf("numBannerLevels")] = numBannerLevels;
    bag.intMap[SaveBag::keyOf("numBookCaseLevels")] = numBookCaseLevels;
    bag.intMap[SaveBag::keyOf("textTransID")] = textTransID;
    bag.stringMap[SaveBag::keyOf("levelEntrancePoint")] = levelEntrancePoint;
    // readFromBag refuses any other number, so the two must change together.
    bag.intMap[SaveBag::keyOf("version")] = 2;
}

// Leaves slot_ and isNew_ alone, as they are not part of the saved values.
void AdventureSaveDataC::setNewProfileValues() {
    savedTransitionId = newVector(kCampaignSlots, newTransitionId);
    savedFinishFlag = newVector(kCampaignSlots, newFinishFlag);
    difficulty = newVector(kCampaignSlots, newDifficulty);
    upgradeLevels = newVector(kUpgradeSlots, newUpgradeLevel);
    savedMoney = 0;
    numGraveStoneLevels = 0;
    numBannerLevels = 0;
    numBookCaseLevels = 0;
    levelEntrancePoint = "player_start_01";
    textTransID = 518;
}

void AdventureSaveDataC::toRecord(AdventureSaveRecord& record) const {
    record.savedTransitionId = savedTransitionId;
    record.savedFinishFlag = savedFinishFlag;
    record.savedMoney = savedMoney;
    record.numGraveStoneLevels = numGraveStoneLevels;
    record.numBannerLevels = numBannerLevels;
    record.numBookCaseLevels = numBookCaseLevels;
    record.difficulty = difficulty;
    record.upgradeLevels = upgradeLevels;
    record.levelEntrancePoint = levelEntrancePoint;
    record.textTransID = textTransID;
}

// Vectors are taken at the record's length, however short; load pads them afterwards.
void AdventureSaveDataC::fromRecord(const AdventureSaveRecord& record) {
    savedTransitionId = record.savedTransitionId;
    savedFinishFlag = record.savedFinishFlag;
    savedMoney = record.savedMoney;
    numGraveStoneLevels = record.numGraveStoneLevels;
    numBannerLevels = record.numBannerLevels;
    numBookCaseLevels = record.numBookCaseLevels;
    difficulty = record.difficulty;
    upgradeLevels = record.upgradeLevels;
    levelEntrancePoint = record.levelEntrancePoint;
    textTransID = record.textTransID;
}

void AdventureSaveDataC::save() {
    AdventureSaveRecord record;
    toRecord(record);
    // The file is written when writer leaves scope at the closing brace, after writeToBag has
    // filled it.
    SaveBagWriter writer(getSaveGamePath(slot_));
    record.writeToBag(writer);
}

void AdventureSaveDataC::load() {
    SaveBag::LoadResult loaded = SaveBag::load(getSaveGamePath(slot_));
    AdventureSaveRecord record;
    // A bag of another version or without every key is as good as no file.
    if (loaded.loadFailed || !record.readFromBag(loaded.bag)) {
        setNewProfileValues();
    } else {
        fromRecord(record);
        padVector(savedTransitionId, kCampaignSlots, newTransitionId);
        padVector(savedFinishFlag, kCampaignSlots, newFinishFlag);
        padVector(difficulty, kCampaignSlots, newDifficulty);
        padVector(upgradeLevels, kUpgradeSlots, newUpgradeLevel);
    }
    // Cleared on both paths, so false does not mean that a file was found.
    isNew_ = false;
}
