/*
 * Checks how the adventure, achievement and survival saves map their fields to files and what each
 * load does when data is missing or unusable. Most tests save or write a hand-made SaveBag, load
 * it into another object and compare fields; two compare the file byte for byte. The three classes
 * treat a missing file differently: adventure falls back to a new profile, achievements become
 * empty, and survival keeps its scores and stays marked as new. Shared instances are dropped after
 * each test so that no state reaches the next one.
 */
#include "save/save_data.h"

#include "save/save_paths.h"
#include "tests/save/save_folder_fixture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

class SaveDataTest : public SaveFolderTest {
protected:
    // getInstance keeps returning the same object until it is destroyed, so changed fields would
    // otherwise leak into later tests. The base class cleans up last.
    void TearDown() override {
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
        SurvivalSaveDataC::destroyInstance();
        SaveFolderTest::TearDown();
    }

    // Loads quietly: a missing file prints "IOS Fail".
    template <class Save>
    static void quietLoad(Save& save) {
        testing::internal::CaptureStdout();
        save.load();
        testing::internal::GetCapturedStdout();
    }
};

void expectNewProfile(const AdventureSaveDataC& save) {
    // The size is asserted because the lines below index up to 31. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(save.savedTransitionId.size(), 32u);
    EXPECT_EQ(save.savedTransitionId[0], 10);
    // Entry 0 is a special case; the later entries checked follow 100 * index + 1, so index 31
    // gives 3101.
    EXPECT_EQ(save.savedTransitionId[1], 101);
    EXPECT_EQ(save.savedTransitionId[31], 3101);
    EXPECT_EQ(save.savedFinishFlag, std::vector<s32>(32, 0));
    std::vector<s32> difficulty(32, 0);
    difficulty[0] = 1;
    EXPECT_EQ(save.difficulty, difficulty);
    EXPECT_EQ(save.upgradeLevels, std::vector<s32>(64, 1));
    EXPECT_EQ(save.savedMoney, 0);
    EXPECT_EQ(save.numGraveStoneLevels, 0);
    EXPECT_EQ(save.numBannerLevels, 0);
    EXPECT_EQ(save.numBookCaseLevels, 0);
    EXPECT_EQ(save.levelEntrancePoint, "player_start_01");
    EXPECT_EQ(save.textTransID, 518);
    // Loading clears the flag even when it ends in a new profile.
    EXPECT_FALSE(save.isNew_);
}

// Three vectors are longer than in a new profile (40 and 33 against 32, 70 against 64), so a load
// that cut them to the default length would be noticed. The numbers include negatives and the
// largest s32.
void fillPlayed(AdventureSaveDataC& save) {
    save.savedTransitionId = std::vector<s32>(40, 7);
    save.savedTransitionId[0] = 12;
    save.savedFinishFlag = std::vector<s32>(33, 1);
    save.difficulty = std::vector<s32>(32, 2);
    save.upgradeLevels = std::vector<s32>(70, 3);
    save.savedMoney = -25;
    save.numGraveStoneLevels = 5;
    save.numBannerLevels = 0x7FFFFFFF;
    save.numBookCaseLevels = -1;
    save.levelEntrancePoint = "gate_b";
    save.textTransID = 600;
}

// The keys a savegame file holds, by map.
const char* const kSavegameInts[] = {"version",         "savedMoney",        "numGraveStoneLevels",
                                     "numBannerLevels", "numBookCaseLevels", "textTransID"};
const char* const kSavegameVectors[] = {"savedTransitionId", "savedFinishFlag", "difficulty", "upgradeLevels"};

// setAchievements accepts pointers to this local type, so all it needs from an entry is a name.
struct FakeAchievementInfo {
    const char* name;
};

} // namespace

TEST_F(SaveDataTest, NewProfileWithoutAFile) {
    AdventureSaveDataC* save = AdventureSaveDataC::getInstance();
    EXPECT_EQ(save, AdventureSaveDataC::getInstance());
    EXPECT_TRUE(save->isNew_);
    EXPECT_EQ(save->slot_, 1);
    // The slot has to be chosen before load, which uses it to pick the file.
    save->slot_ = 3;
    quietLoad(*save);
    expectNewProfile(*save);
}

TEST_F(SaveDataTest, AdventureRoundTripKeepsEveryField) {
    AdventureSaveDataC save;
    save.slot_ = 2;
    fillPlayed(save);
    save.save();

    SaveBag::LoadResult file = SaveBag::load(getSaveGamePath(2));
    ASSERT_FALSE(file.loadFailed);
    // The version and five integer fields. Checking exact sizes as well as names catches an extra
    // key, not just a lost one.
    EXPECT_EQ(file.bag.intMap.size(), 6u);
    for (const char* name : kSavegameInts) EXPECT_EQ(file.bag.intMap.count(SaveBag::keyOf(name)), 1u) << name;
    EXPECT_EQ(file.bag.getInt("version"), 2);
    EXPECT_EQ(file.bag.intVectorMap.size(), 4u);
    for (const char* name : kSavegameVectors) EXPECT_NE(file.bag.findIntVector(name), nullptr) << name;
    EXPECT_EQ(file.bag.stringMap.size(), 1u);
    EXPECT_TRUE(file.bag.stringVectorMap.empty());

    AdventureSaveDataC back;
    back.slot_ = 2;
    back.load();
    // Filled in the same way but never saved or loaded, to serve as the reference.
    AdventureSaveDataC expected;
    fillPlayed(expected);
    EXPECT_EQ(back.savedTransitionId, expected.savedTransitionId);
    EXPECT_EQ(back.savedFinishFlag, expected.savedFinishFlag);
    EXPECT_EQ(back.difficulty, expected.difficulty);
    EXPECT_EQ(back.upgradeLevels, expected.upgradeLevels);
    EXPECT_EQ(back.savedMoney, -25);
    EXPECT_EQ(back.numGraveStoneLevels, 5);
    EXPECT_EQ(back.numBannerLevels, 0x7FFFFFFF);
    EXPECT_EQ(back.numBookCaseLevels, -1);
    EXPECT_EQ(back.levelEntrancePoint, "gate_b");
    EXPECT_EQ(back.textTransID, 600);
    EXPECT_FALSE(back.isNew_);
}

TEST_F(SaveDataTest, ShortVectorsAreFilledUpWithNewProfileValues) {
    AdventureSaveDataC save;
    fillPlayed(save);
    // Each vector is now shorter than in a new profile, one of them empty. Load keeps the stored
    // entries and takes the rest from the defaults at the same index, so these two entries are
    // followed by 201 at index 2.
    save.savedTransitionId = {12, 205};
    save.savedFinishFlag = {};
    save.difficulty = {3};
    save.upgradeLevels = {4, 4};
    save.save();

    AdventureSaveDataC back;
    back.load();
    ASSERT_EQ(back.savedTransitionId.size(), 32u);
    EXPECT_EQ(back.savedTransitionId[0], 12);
    EXPECT_EQ(back.savedTransitionId[1], 205);
    EXPECT_EQ(back.savedTransitionId[2], 201);
    EXPECT_EQ(back.savedFinishFlag, std::vector<s32>(32, 0));
    ASSERT_EQ(back.difficulty.size(), 32u);
    EXPECT_EQ(back.difficulty[0], 3);
    EXPECT_EQ(back.difficulty[1], 0);
    ASSERT_EQ(back.upgradeLevels.size(), 64u);
    EXPECT_EQ(back.upgradeLevels[1], 4);
    EXPECT_EQ(back.upgradeLevels[2], 1);
    // The stored money survives, which shows that short vectors do not turn the whole save into a
    // new profile.
    EXPECT_EQ(back.savedMoney, -25);
}

TEST_F(SaveDataTest, UnusableSavegameLoadsAsANewProfile) {
    // A played profile's bag, spoiled one way per case.
    auto played = [] {
        AdventureSaveDataC save;
        fillPlayed(save);
        // Going through the record instead of save() gives a bag that can be altered before it is
        // written.
        AdventureSaveRecord record;
        save.toRecord(record);
        SaveBag bag;
        record.writeToBag(bag);
        return bag;
    };
    std::vector<std::pair<std::string, SaveBag>> cases;
    // Saves carry version 2; a lower, a higher and a zero version are all refused.
    for (s32 version : {1, 3, 0}) {
        SaveBag bag = played();
        bag.intMap[SaveBag::keyOf("version")] = version;
        cases.emplace_back("version " + std::to_string(version), bag);
    }
    // getInt gives 0 for a missing key, so load has to tell absent from zero: without savedMoney
    // the whole profile is rejected, not loaded with no money.
    for (const char* name : kSavegameInts) {
        SaveBag bag = played();
        bag.intMap.erase(SaveBag::keyOf(name));
        cases.emplace_back(std::string("no ") + name, bag);
    }
    for (const char* name : kSavegameVectors) {
        SaveBag bag = played();
        bag.intVectorMap.erase(SaveBag::keyOf(name));
        cases.emplace_back(std::string("no ") + name, bag);
    }
    {
        SaveBag bag = played();
        bag.stringMap.clear();
        cases.emplace_back("no levelEntrancePoint", bag);
    }
    {
        // The vector is there, but as strings.
        SaveBag bag = played();
        // Erased first, so that the key exists only in the string-vector map.
        bag.intVectorMap.erase(SaveBag::keyOf("upgradeLevels"));
        bag.stringVectorMap[SaveBag::keyOf("upgradeLevels")] = {"1"};
        cases.emplace_back("upgradeLevels of strings", bag);
    }
    for (const auto& [what, bag] : cases) {
        // Each case overwrites slot 1, the slot a new object starts with.
        ASSERT_TRUE(bag.writeFile(getSaveGamePath(1))) << what;
        AdventureSaveDataC save;
        save.load();
        // Adds the case name to failures reported inside the helper, which does not know it.
        SCOPED_TRACE(what);
        expectNewProfile(save);
    }
}

TEST_F(SaveDataTest, SavingOneSlotLeavesTheOthersAlone) {
    AdventureSaveDataC one;
    fillPlayed(one);
    one.save();
    const Bytes slotOne = readBytes(getSaveGamePath(1));

    AdventureSaveDataC two;
    two.slot_ = 2;
    // Slot 2 has no file yet, so this yields a new profile that is then changed and saved.
    quietLoad(two);
    two.savedMoney = 99;
    two.save();

    EXPECT_EQ(readBytes(getSaveGamePath(1)), slotOne);
    AdventureSaveDataC back;
    back.slot_ = 2;
    back.load();
    EXPECT_EQ(back.savedMoney, 99);
    // The new profile's default was stored too, and nothing came over from slot 1, where this
    // entry is 7.
    EXPECT_EQ(back.savedTransitionId[1], 101);
}

TEST_F(SaveDataTest, AchievementFileIsTheFixed111Bytes) {
    AchievementSaveDataC* save = AchievementSaveDataC::getInstance();
    save->slot_ = 2;
    FakeAchievementInfo hunter{"Hunter"}, vandal{"Vandal"};
    save->setAchievements(std::vector<FakeAchievementInfo*>{&hunter, &vandal});
    save->save();

    // 35 header bytes, 30 for three empty maps, 26 for the used map up to its first string, and 4
    // + 6 for each name: 35 + 30 + 26 + 20 = 111.
    Bytes e = bagHeader();
    putEmptyMap(e);
    putEmptyMap(e);
    putEmptyMap(e);
    put00(e);
    put32(e, 1);
    put32(e, 0);
    put00(e);
    put32(e, 0xD1227EFE); // "achievements"
    put00(e);
    put32(e, 2);
    put32(e, 0);
    putText(e, "Hunter");
    putText(e, "Vandal");
    ASSERT_EQ(e.size(), 111u);
    EXPECT_EQ(readBytes(getAchievementsPath(2)), e);

    AchievementSaveDataC back;
    back.slot_ = 2;
    back.load();
    EXPECT_EQ(back.achievements, (std::vector<std::string>{"Hunter", "Vandal"}));
    EXPECT_FALSE(back.isNew_);
}

TEST_F(SaveDataTest, AchievementsWithoutAUsableListAreEmpty) {
    AchievementSaveDataC save;
    // A leftover value shows that load replaces the list instead of leaving it alone when it finds
    // nothing.
    save.achievements = {"stale"};
    quietLoad(save); // no file
    EXPECT_TRUE(save.achievements.empty());
    EXPECT_FALSE(save.isNew_);

    // Now a file exists, so this covers a stored list of length zero and not a missing file.
    save.save(); // an empty list
    save.achievements = {"stale"};
    save.load();
    EXPECT_TRUE(save.achievements.empty());

    SaveBag other; // a readable file without the key, or with it as integers
    other.intVectorMap[SaveBag::keyOf("achievements")] = {1};
    ASSERT_TRUE(other.writeFile(getAchievementsPath(1)));
    save.achievements = {"stale"};
    save.load();
    EXPECT_TRUE(save.achievements.empty());
}

TEST(SurvivalInsertScore, Table) {
    struct Case {
        std::vector<s32> table;
        int score;
        bool inserted;
        std::vector<s32> after;
    };
    const std::vector<s32> t = {500, 400, 300, 200, 100};
    // A score must be strictly greater than the last entry to get in; it then takes its place in
    // descending order and the last entry drops out. 101 beats 100 and replaces it, while 100
    // itself is refused. Zero has no special meaning: -45 enters a table that ends in -50.
    const Case cases[] = {
        {t, 300, true, {500, 400, 300, 300, 200}},
        {t, 100, false, t},
        {t, 99, false, t},
        {t, 101, true, {500, 400, 300, 200, 101}},
        {t, 1000, true, {1000, 500, 400, 300, 200}},
        {{0, 0, 0, 0, 0}, 0, false, {0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0}, -5, false, {0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0}, 1, true, {1, 0, 0, 0, 0}},
        {{-10, -20, -30, -40, -50}, -45, true, {-10, -20, -30, -40, -45}},
    };
    for (const Case& c : cases) {
        SurvivalSaveDataC save;
        save.scores = c.table;
        EXPECT_EQ(save.insertScore(c.score), c.inserted) << c.score;
        // A refused score must leave the table untouched, and an accepted one must keep its length
        // at five.
        EXPECT_EQ(save.scores, c.after) << c.score;
    }
}

TEST_F(SaveDataTest, HighscoresFileOfFiveZerosIs117Bytes) {
    SurvivalSaveDataC* save = SurvivalSaveDataC::getInstance();
    EXPECT_EQ(save->scores, std::vector<s32>(5, 0));
    save->save();
    // 35 header bytes, 20 for the map with one integer, 42 for the map with one vector of five,
    // and 20 for two empty maps: 117.
    Bytes e = bagHeader();
    put00(e);
    put32(e, 1);
    put32(e, 0);
    put00(e);
    put32(e, 0x7580F0C1);
    put32(e, 5); // "numHighscores"
    put00(e);
    put32(e, 1);
    put32(e, 0);
    put00(e);
    put32(e, 0x059F26D0); // "highscores"
    put00(e);
    put32(e, 5);
    for (int i = 0; i < 5; ++i) put32(e, 0);
    putEmptyMap(e);
    putEmptyMap(e);
    ASSERT_EQ(e.size(), 117u);
    EXPECT_EQ(readBytes(getHighscoresPath()), e);
}

TEST_F(SaveDataTest, HighscoresLoadTakesOnlyWhatIsStored) {
    struct Case {
        const char* what;
        bool hasCount;
        s32 count;
        bool hasScores;
        std::vector<s32> stored;
        std::vector<s32> loaded;
    };
    // The number of scores taken is the smallest of the stored count, the stored vector's length
    // and the table size of 5; the rest become 0. Count 9 with seven stored gives five, count 5
    // with two stored gives two. A negative or absent count takes none.
    const Case cases[] = {
        {"count 5", true, 5, true, {9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
        {"count 3", true, 3, true, {9, 8, 7, 6, 5}, {9, 8, 7, 0, 0}},
        {"count 9, seven stored", true, 9, true, {9, 8, 7, 6, 5, 4, 3}, {9, 8, 7, 6, 5}},
        {"count 5, two stored", true, 5, true, {9, 8}, {9, 8, 0, 0, 0}},
        {"negative count", true, -1, true, {9, 8, 7, 6, 5}, {0, 0, 0, 0, 0}},
        {"no count", false, 0, true, {9, 8, 7, 6, 5}, {0, 0, 0, 0, 0}},
        {"no scores", true, 5, false, {}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SaveBag bag;
        if (c.hasCount) bag.intMap[SaveBag::keyOf("numHighscores")] = c.count;
        if (c.hasScores) bag.intVectorMap[SaveBag::keyOf("highscores")] = c.stored;
        ASSERT_TRUE(bag.writeFile(getHighscoresPath()));
        SurvivalSaveDataC save;
        // Ones appear in no expected result, so any left over would show that load did not reset
        // the table.
        save.scores = {1, 1, 1, 1, 1};
        save.load();
        EXPECT_EQ(save.scores, c.loaded) << c.what;
        // A readable file clears the flag even if it held no usable scores.
        EXPECT_FALSE(save.isNew_) << c.what;
    }
}

TEST_F(SaveDataTest, HighscoresWithoutAFileStayAndAreNew) {
    SurvivalSaveDataC* save = SurvivalSaveDataC::getInstance();
    save->scores = {3, 2, 1, 0, 0};
    quietLoad(*save);
    // Unlike the other two saves, a missing file leaves both the flag and the scores as they were.
    EXPECT_TRUE(save->isNew_);
    EXPECT_EQ(save->scores, (std::vector<s32>{3, 2, 1, 0, 0}));

    // The end of a survival game: load, offer the score, save, drop the instance.
    EXPECT_TRUE(save->insertScore(2));
    save->save();
    SurvivalSaveDataC::destroyInstance();
    SurvivalSaveDataC* fresh = SurvivalSaveDataC::getInstance();
    // A new instance starts with zeros and does not read the file by itself; the saved scores
    // return only with load.
    EXPECT_EQ(fresh->scores, std::vector<s32>(5, 0));
    fresh->load();
    EXPECT_FALSE(fresh->isNew_);
    EXPECT_EQ(fresh->scores, (std::vector<s32>{3, 2, 2, 1, 0}));
}
