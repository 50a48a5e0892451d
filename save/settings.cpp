/*
 * Replaces the global store with one filled from the settings file, or with a full set of defaults
 * when the load fails as a whole. Callers then work through the reference that settingValue
 * returns: assigning to it changes the store in memory, and the file follows when the store is
 * deleted.
 */
#include "save/settings.h"

#include "save/save_paths.h"
#include "save/setting_names.h"

SaveBagWriter* settings = nullptr;

const std::string inputActionNames[6] = {
    kSettingMoveUp, kSettingMoveLeft, kSettingMoveDown, kSettingMoveRight, kSettingSwitchWeapon, kSettingSpecialAttack,
};

void loadSettings() {
    const std::filesystem::path path = getSettingsPath();
    // Deleting writes the old store out, so it must come before the load below, which then reads
    // those latest values back.
    delete settings;
    settings = nullptr;
    settings = new SaveBagWriter(path);

    SaveBag::LoadResult loaded = SaveBag::load(path);
    if (loaded.loadFailed) {
        auto& values = settings->intMap;
        values[SaveBag::keyOf(kSettingMusic)] = 100;
        values[SaveBag::keyOf(kSettingSound)] = 100;
        values[SaveBag::keyOf(kSettingProfile)] = 1;
        values[SaveBag::keyOf(kSettingLanguage)] = 0;
        values[SaveBag::keyOf(kSettingVersion)] = 1;
        values[SaveBag::keyOf(kSettingWindowed)] = 0;
        values[SaveBag::keyOf(kSettingMoveUp)] = 119;
        values[SaveBag::keyOf(kSettingMoveLeft)] = 97;
        values[SaveBag::keyOf(kSettingMoveDown)] = 115;
        values[SaveBag::keyOf(kSettingMoveRight)] = 100;
        values[SaveBag::keyOf(kSettingSwitchWeapon)] = 114;
        values[SaveBag::keyOf(kSettingSpecialAttack)] = 277;
        values[SaveBag::keyOf(kSettingMusic)] = 100;
    } else {
        // The file's settings as they are: a missing key reads 0 when it is first used.
        *settings = loaded.bag;
    }
}

s32& settingValue(const std::string& name) {
    if (!settings) {
        // Zeroed on each call, so a value assigned without a store is gone at the next one.
        static s32 scratch;
        scratch = 0;
        return scratch;
    }
    return settings->intMap[SaveBag::keyOf(name)];
}
