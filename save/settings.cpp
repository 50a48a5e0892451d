#include "save/settings.h"

#include "save/save_paths.h"

SaveBagWriter* settings = nullptr;

const std::string inputActionNames[6] = {
    "player_move_up",   "player_move_left",     "player_move_down",
    "player_move_right", "player_switch_weapon", "player_special_attack",
};

void loadSettings() {
    const std::filesystem::path path = getSettingsPath();
    delete settings;
    settings = nullptr;
    settings = new SaveBagWriter(path);

    SaveBag::LoadResult loaded = SaveBag::load(path);
    if (loaded.loadFailed) {
        auto& values = settings->intMap;
        values[SaveBag::keyOf("music")] = 100;
        values[SaveBag::keyOf("sound")] = 100;
        values[SaveBag::keyOf("profile")] = 1;
        values[SaveBag::keyOf("language")] = 0;
        values[SaveBag::keyOf("version")] = 1;
        values[SaveBag::keyOf("windowed")] = 0;
        values[SaveBag::keyOf("player_move_up")] = 119;
        values[SaveBag::keyOf("player_move_left")] = 97;
        values[SaveBag::keyOf("player_move_down")] = 115;
        values[SaveBag::keyOf("player_move_right")] = 100;
        values[SaveBag::keyOf("player_switch_weapon")] = 114;
        values[SaveBag::keyOf("player_special_attack")] = 277;
        values[SaveBag::keyOf("music")] = 100;
    } else {
        // The file's settings as they are: a missing key reads 0 when it is first used.
        *settings = loaded.bag;
    }
}

s32& settingValue(const std::string& name) {
    if (!settings) {
        static s32 scratch;
        scratch = 0;
        return scratch;
    }
    return settings->intMap[SaveBag::keyOf(name)];
}
