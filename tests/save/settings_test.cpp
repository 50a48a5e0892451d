/*
 * Drives the global settings store and the save path helpers against real files in a private
 * folder. `loadSettings` fills the global `settings` pointer, `settingValue` reads or changes
 * entries through it, and deleting the store writes the file. A test that wants to look at the
 * file must therefore delete the store first and null the pointer, since `TearDown` deletes it
 * again.
 */
#include "save/settings.h"

#include "save/save_paths.h"
#include "tests/save/save_folder_fixture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

class SettingsTest : public SaveFolderTest {
protected:
    void TearDown() override {
        // Deleting the store writes its file, so this comes before the base class removes the
        // folder. After a test that already deleted and nulled the pointer it does nothing.
        delete settings;
        settings = nullptr;
        SaveFolderTest::TearDown();
    }
};

// The default settings file, entries in ascending key order.
Bytes defaultSettingsFile() {
    Bytes e = bagHeader();
    put00(e);
    put32(e, 12);
    put32(e, 0);
    // These two bytes appear only when a map has entries; `putEmptyMap` leaves them out.
    put00(e);
    const std::pair<unsigned long, unsigned long> entries[] = {
        {0x276DEE80, 100}, // player_move_right
        {0x32CF562C, 114}, // player_switch_weapon
        {0x8157AA0F, 1},   // profile
        {0x8A6EF57A, 277}, // player_special_attack
        {0xB29B99B6, 115}, // player_move_down
        {0xBF1CD3C3, 1},   // version
        {0xCD52224A, 100}, // music
        {0xD403EEE5, 97},  // player_move_left
        {0xD4DB71B5, 0},   // language
        {0xE37B5252, 0},   // windowed
        {0xF09C37CD, 119}, // player_move_up
        {0xF88EC384, 100}, // sound
    };
    for (auto [key, value] : entries) {
        // Both go out low byte first: 277 is 0x115 and becomes 15 01 00 00.
        put32(e, key);
        put32(e, value);
    }
    for (int i = 0; i < 3; ++i) putEmptyMap(e);
    return e;
}

} // namespace

TEST_F(SettingsTest, FirstRunHoldsDefaultsAndWritesOnlyAtTheEnd) {
    testing::internal::CaptureStdout();
    loadSettings();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IOS Fail");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->path(), folder_ / "settings.bin");
    EXPECT_EQ(settings->intMap.size(), 12u);
    EXPECT_EQ(settings->getInt("music"), 100);
    EXPECT_EQ(settings->getInt("sound"), 100);
    EXPECT_EQ(settings->getInt("profile"), 1);
    EXPECT_EQ(settings->getInt("player_special_attack"), 277);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "settings.bin"));

    delete settings;
    settings = nullptr;
    const Bytes expected = defaultSettingsFile();
    // 35 header bytes, 12 before the entries, 12 entries of 8 and three empty maps of 10 make 173.
    ASSERT_EQ(expected.size(), 173u);
    EXPECT_EQ(readBytes(folder_ / "settings.bin"), expected);
}

TEST_F(SettingsTest, FileKeysAreTakenAsTheyAre) {
    SaveBag file;
    // One key only: the file is valid but lacks the other defaults, which loading must not fill
    // in.
    file.intMap[SaveBag::keyOf("music")] = 40;
    ASSERT_TRUE(file.writeFile(getSettingsPath()));

    loadSettings();
    EXPECT_EQ(settings->intMap, (std::map<u32, s32>{{0xCD52224Au, 40}}));
    EXPECT_EQ(settingValue("sound"), 0); // reading inserts the missing key with 0
    EXPECT_EQ(settings->intMap.size(), 2u);
    settingValue("windowed") = 1;

    delete settings;
    settings = nullptr;
    // `sound` was only read, yet it is saved as 0, because the lookup inserted it into the map.
    SaveBag::LoadResult back = SaveBag::load(getSettingsPath());
    ASSERT_FALSE(back.loadFailed);
    EXPECT_EQ(back.bag.intMap, (std::map<u32, s32>{{0xCD52224Au, 40}, {0xF88EC384u, 0}, {0xE37B5252u, 1}}));
}

TEST_F(SettingsTest, LoadingAgainWritesTheOldStoreFirst) {
    testing::internal::CaptureStdout();
    loadSettings();
    testing::internal::GetCapturedStdout();
    settingValue("music") = 7;
    // Were the file read before the old store was written, none would exist yet and `music` would
    // be back at 100.
    loadSettings(); // the first store is written, then read back
    EXPECT_EQ(settings->getInt("music"), 7);
    EXPECT_EQ(settings->intMap.size(), 12u);
}

TEST_F(SettingsTest, DamagedFileGivesDefaults) {
    writeBytes(getSettingsPath(), {1, 2, 3});
    loadSettings();
    EXPECT_EQ(settings->intMap.size(), 12u);
    EXPECT_EQ(settings->getInt("player_move_up"), 119);
}

TEST_F(SettingsTest, NoStoreReadsZero) {
    ASSERT_EQ(settings, nullptr);
    // Without a store the assignment lands nowhere lasting: the next read gives 0, not 5.
    settingValue("music") = 5;
    EXPECT_EQ(settingValue("music"), 0);
}

TEST(InputActionNames, InBindingOrder) {
    const std::string expected[6] = {"player_move_up",    "player_move_left",     "player_move_down",
                                     "player_move_right", "player_switch_weapon", "player_special_attack"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(inputActionNames[i], expected[i]);
}

class SavePathsTest : public SaveFolderTest {};

TEST_F(SavePathsTest, NamesInTheSaveFolder) {
    EXPECT_EQ(folder_, std::filesystem::path(root_) / "Quarn" / "Dravolin");
    EXPECT_EQ(getSettingsPath(), folder_ / "settings.bin");
    EXPECT_EQ(getSaveGamePath(2), folder_ / "savegame_2.bin");
    EXPECT_EQ(getAchievementsPath(2), folder_ / "achieve_2.bin");
    EXPECT_EQ(getHighscoresPath(), folder_ / "highscores.bin");
}

TEST_F(SavePathsTest, DeletingAProfileTouchesOnlyItsFiles) {
    // Slot 1 is the control: its files must outlive the deletion of slot 2.
    for (int slot : {1, 2}) {
        writeBytes(getSaveGamePath(slot), {1});
        writeBytes(getAchievementsPath(slot), {1});
    }
    deleteSaveGame(2);
    deleteAchievements(2);
    deleteSaveGame(3); // missing: nothing happens
    EXPECT_FALSE(std::filesystem::exists(getSaveGamePath(2)));
    EXPECT_FALSE(std::filesystem::exists(getAchievementsPath(2)));
    EXPECT_TRUE(std::filesystem::exists(getSaveGamePath(1)));
    EXPECT_TRUE(std::filesystem::exists(getAchievementsPath(1)));
}
