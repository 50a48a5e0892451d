/*
 * Keeps one profile's list of achievement names in memory and moves it to and from its file
 * through a bag, under a single string-vector key.
 */
#include "save/save_data.h"

#include "save/save_paths.h"

AchievementSaveDataC* AchievementSaveDataC::instance_ = nullptr;

AchievementSaveDataC* AchievementSaveDataC::getInstance() {
    if (!instance_) instance_ = new AchievementSaveDataC;
    return instance_;
}

void AchievementSaveDataC::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

void AchievementSaveDataC::readFromBag(const SaveBag& bag) { achievements = bag.getStringVector("achievements"); }

void AchievementSaveDataC::writeToBag(SaveBag& bag) const {
    bag.stringVectorMap[SaveBag::keyOf("achievements")] = achievements;
}

void AchievementSaveDataC::save() {
    // The writer's destructor writes the file, so the list must be in the bag before this scope
    // ends.
    SaveBagWriter writer(getAchievementsPath(slot_));
    writeToBag(writer);
}

void AchievementSaveDataC::load() {
    achievements.clear();
    SaveBag::LoadResult loaded = SaveBag::load(getAchievementsPath(slot_));
    if (!loaded.loadFailed) readFromBag(loaded.bag);
    isNew_ = false;
}
