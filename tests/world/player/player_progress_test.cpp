/*
 * Checks PlayerProgress on its own, without a player entity: saving and loading, recorded levels,
 * achievement unlocks and survival scoring. A test sets fields or calls an event method, then
 * reads the object, the save singletons and the messages that a RecordingServices level collects.
 * The Lua hooks in kScript decide which achievement a kill earns. The singletons and the campaign
 * globals outlive a test, so the fixture resets them around each one, and a test that wants to see
 * what reached the disk destroys the singleton before it loads again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "save/save_data.h"
#include "tests/save/save_folder_fixture.h"
#include "tests/script/script_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/recording_services.h"
#include "world/campaign_state.h"
#include "world/player/player_progress.h"

namespace {

// Hooks that answer by what they are asked, and remember the survival score they saw.
constexpr const char* kScript = R"(
asked = -1
function enemyKill(name, flags)
  if name == "zombie" then return " " end
  if name == "werewolf" then return "Hunter" end
  if name == "mime" then return "Mystery" end
  return nil
end
function newScore(score) asked = score; return " " end
function getAchievementInfo(name)
  if name == "Hunter" then return 10, "Kill 100 enemies.", 0, 62, "icons/hunter" end
  if name == "Dead-Eye Bronze" then return 10, "Ten in a row.", 0, 110, "icons/deadeye" end
end
)";

// A text file whose text i reads "t<i>".
std::vector<u8> numberedTexts(int count) {
    // High byte first: a count of 100 gives the bytes 0, 100, and "t62" then follows as 0, 4, 't',
    // '6', '2', 0.
    std::vector<u8> b = {u8(count >> 8), u8(count)};
    for (int i = 0; i < count; ++i) {
        const std::string t = "t" + std::to_string(i);
        // The stored length includes the closing zero byte, so it is one more than the string's
        // own size.
        const int n = int(t.size()) + 1;
        b.push_back(u8(n >> 8));
        b.push_back(u8(n));
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
    }
    return b;
}

// Gives each test a save folder, an archive holding kScript, and campaign state reset to campaign
// 0 at difficulty 1.
class PlayerProgressTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        archive.addText(kAchievementsScriptPath, kScript);
        archive.write();
        // An instance left by an earlier test would still hold that test's data, so both are
        // dropped before the first use.
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
        currentCampaign = 0;
        currentDifficulty = 1;
        entryPointName.clear();
    }
    void TearDown() override {
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
        LocalizationManager::deleteInstance();
        currentCampaign = 0;
        currentDifficulty = 1;
        entryPointName.clear();
        SaveFolderTest::TearDown();
    }

    ArchiveFixture archive;
};

// Saves from one object and loads into another, so a value can only come back through the save
// data.
TEST_F(PlayerProgressTest, SaveAndLoadRoundTripKeepsEveryFieldAndAZeroUpgradeLevel) {
    RecordingServices level;
    AdventureSaveDataC::getInstance()->load(); // a new profile
    {
        PlayerProgress p;
        p.progress = 12;
        p.progressFinished = true;
        p.money = 345;
        p.graveStoneMask = 3;
        p.bannerMask = 5;
        p.bookCaseMask = 9;
        p.transitionTextId = 77;
        p.upgradeLevels[0] = 0;
        p.upgradeLevels[1] = 3;
        // The entrance name and the difficulty are globals rather than fields of p. saveState
        // picks them up itself, and the difficulty lands at index 0 because currentCampaign is 0.
        entryPointName = "from_crypt";
        currentDifficulty = 2;
        p.unlockAchievementByName("Hunter");
        p.saveState();
    }
    // With both instances gone, load() has to read the files; otherwise the checks would pass on
    // values still in memory.
    AdventureSaveDataC::destroyInstance();
    AchievementSaveDataC::destroyInstance();
    AdventureSaveDataC& save = *AdventureSaveDataC::getInstance();
    save.load();
    EXPECT_EQ(save.levelEntrancePoint, "from_crypt");
    EXPECT_EQ(save.difficulty[0], 2);
    EXPECT_EQ(save.textTransID, 77);

    PlayerProgress back;
    back.loadState(save);
    EXPECT_EQ(back.progress, 12);
    EXPECT_TRUE(back.progressFinished);
    EXPECT_EQ(back.money, 345);
    EXPECT_EQ(back.graveStoneMask, 3);
    EXPECT_EQ(back.bannerMask, 5);
    EXPECT_EQ(back.bookCaseMask, 9);
    // One less than saved, as the player load buys every id once more; 0 stays 0.
    EXPECT_EQ(back.upgradeLevels[0], 0);
    EXPECT_EQ(back.upgradeLevels[1], 2);
    // loadState receives only the adventure save, yet the achievement returns too. Saves keep just
    // names, so the image has to be looked up again through the script.
    ASSERT_EQ(back.unlockedAchievements.size(), 1u);
    EXPECT_EQ(back.unlockedAchievements[0]->image, "icons/hunter");
}

TEST_F(PlayerProgressTest, OutsideACampaignGameOnlyTheAchievementsAreSaved) {
    RecordingServices level;
    level.mode = 1; // survival
    AdventureSaveDataC::getInstance()->load();
    PlayerProgress p;
    p.progress = 40;
    p.money = 9;
    p.unlockAchievementByName("Hunter");
    p.saveState();
    // This looks at the live instance: had saveState copied its fields in survival, 9 would show
    // here.
    EXPECT_EQ(AdventureSaveDataC::getInstance()->savedMoney, 0);
    AchievementSaveDataC::destroyInstance();
    AchievementSaveDataC::getInstance()->load();
    EXPECT_EQ(AchievementSaveDataC::getInstance()->achievements, std::vector<std::string>{"Hunter"});
}

// The saved vectors have 32 entries, so -1 and 32 are the nearest indexes outside them on either
// side. Loading must replace the preset 50 and true with -1 and false, and saving must neither
// write to nor grow the vector.
TEST_F(PlayerProgressTest, ACampaignOutsideTheSavedVectorsReadsAsNoProgressAndWritesNoEntry) {
    RecordingServices level;
    AdventureSaveDataC& save = *AdventureSaveDataC::getInstance();
    save.load();
    const std::vector<s32> levels = save.savedTransitionId;
    for (int campaign : {-1, 32, 1000}) {
        currentCampaign = campaign;
        PlayerProgress p;
        p.progress = 50;
        p.progressFinished = true;
        p.loadState(save);
        EXPECT_EQ(p.progress, -1) << campaign;
        EXPECT_FALSE(p.progressFinished) << campaign;
        if (campaign >= 0) {
            EXPECT_TRUE(p.isAtCampaignStart()) << campaign;
        }
        // loadState has just left -1 here. Setting 50 again gives saveState a value that would
        // stand out in the vector.
        p.progress = 50;
        p.saveState();
        EXPECT_EQ(save.savedTransitionId, levels) << campaign;
        EXPECT_EQ(save.savedTransitionId.size(), 32u);
    }
}

TEST_F(PlayerProgressTest, RecordProgressTakesHigherLevelsAndSavesThem) {
    RecordingServices level;
    AdventureSaveDataC& save = *AdventureSaveDataC::getInstance();
    save.load();
    struct Case {
        int level;
        bool finished;
        int progress;
        bool progressFinished;
        int saved; // savedTransitionId[0] afterwards
    };
    // The cases share one save, so their order matters: the level that gets saved comes last,
    // since its 13 stays in savedTransitionId[0]. The 10 before it is the new profile's value,
    // which equals campaignFirstLevel(0).
    const Case cases[] = {
        {12, true, 12, true, 10},   // the same level: only the flag, no save
        {11, true, 12, false, 10},  // a lower level: nothing
        {13, false, 13, false, 13}, // a higher level: taken and saved
    };
    for (const Case& c : cases) {
        PlayerProgress p;
        p.progress = 12;
        p.recordProgress(c.level, c.finished);
        EXPECT_EQ(p.progress, c.progress) << c.level;
        EXPECT_EQ(p.progressFinished, c.progressFinished) << c.level;
        EXPECT_EQ(save.savedTransitionId[0], c.saved) << c.level;
    }
}

// A hook answer of a single space or nil unlocks nothing. "Hunter" shows text 62, the fourth value
// the script returns for it, while the undescribed "Mystery" still joins the list, with a blank
// image and text 0.
TEST_F(PlayerProgressTest, HookAnswersUnlockOnlyNewNamesAndShowTheirText) {
    RecordingServices level;
    // The data pointer belongs to a temporary that lives until the end of this statement, so it
    // stays valid during the call. A hundred texts are enough to reach index 62.
    LocalizationManager::getInstance()->loadTexts(numberedTexts(100).data(), u32(numberedTexts(100).size()));
    PlayerProgress p;
    p.onEnemyKilled(1, 1); // " "
    p.onEnemyKilled(0, 1); // nothing
    EXPECT_TRUE(p.unlockedAchievements.empty());
    EXPECT_TRUE(level.messages.empty());

    p.onEnemyKilled(2, 1); // "Hunter"
    p.onEnemyKilled(2, 1); // already held
    p.onEnemyKilled(3, 1); // a name the script does not describe
    ASSERT_EQ(p.unlockedAchievements.size(), 2u);
    EXPECT_EQ(p.unlockedAchievements[1]->name, "Mystery");
    EXPECT_EQ(p.unlockedAchievements[1]->image, " ");
    ASSERT_EQ(level.messages.size(), 2u);
    EXPECT_EQ(level.messages[0].text, "t62");
    EXPECT_EQ(level.messages[1].text, "t0");

    const HudMessageRequest& m = level.messages[0];
    EXPECT_EQ(m.holdFrames, 400);
    EXPECT_EQ(m.channel, 1);
    EXPECT_EQ(m.rectX, 382);
    EXPECT_EQ(m.rectY, 25);
    EXPECT_EQ(m.rectWidth, 300);
    EXPECT_EQ(m.rectHeight, 50);
    EXPECT_EQ(m.backgroundX, 382);
    EXPECT_EQ(m.backgroundY, 50);
    EXPECT_EQ(m.fadeFrames, 60);
    EXPECT_TRUE(m.showBackground && m.showText && m.textShadow);
}

// No RecordingServices exists here, so there is no level to show a message or save for. Names are
// compared with case.
TEST_F(PlayerProgressTest, WithoutAGameAnUnlockOnlyJoinsTheList) {
    PlayerProgress p;
    p.onEnemyKilled(2, 1);
    EXPECT_TRUE(p.hasAchievement("Hunter"));
    EXPECT_FALSE(p.hasAchievement("hunter"));
    AchievementSaveDataC::getInstance()->load();
    EXPECT_TRUE(AchievementSaveDataC::getInstance()->achievements.empty());
}

// The tenth hit in a row unlocks and a miss sets the streak back to 0. The second run of ten
// reaches the mark again but adds neither an entry nor a message.
TEST_F(PlayerProgressTest, TenHitsInARowUnlockDeadEyeBronzeOnce) {
    RecordingServices level;
    PlayerProgress p;
    for (int i = 0; i < 9; ++i) p.onShotResult(true);
    EXPECT_FALSE(p.hasAchievement("Dead-Eye Bronze"));
    p.onShotResult(true);
    EXPECT_TRUE(p.hasAchievement("Dead-Eye Bronze"));
    p.onShotResult(false);
    EXPECT_EQ(p.hitStreak, 0);
    for (int i = 0; i < 10; ++i) p.onShotResult(true);
    EXPECT_EQ(p.unlockedAchievements.size(), 1u);
    EXPECT_EQ(level.messages.size(), 1u);
}

// The expected scores are running totals: type 1 adds 5, type 9 adds 50 more, and types 7, 0 and
// 99 add nothing. Each kill writes the total into money, so the 500 is gone after the first one.
TEST_F(PlayerProgressTest, SurvivalKillsScoreByTypeAndAlwaysAskNewScore) {
    RecordingServices level;
    level.mode = 1;
    PlayerProgress p;
    p.money = 500; // what pickups gave since the last kill
    struct Case {
        int type;
        int score;
    };
    for (const Case& c : {Case{7, 0}, Case{0, 0}, Case{1, 5}, Case{9, 55}, Case{99, 55}}) {
        p.onEnemyKilled(c.type, 1);
        EXPECT_EQ(p.survivalScore, c.score) << c.type;
        EXPECT_EQ(p.money, c.score) << c.type;
        // The script starts asked at -1, so reading 0 after the first kill proves that the hook
        // ran for a kill worth no points.
        EXPECT_EQ(scripttest::eval(p.achievementScript.state(), "asked"), std::to_string(c.score)) << c.type;
    }
    // In mode 0 the type 1 kill that earned 5 before leaves the score at 55.
    level.mode = 0;
    p.onEnemyKilled(1, 1);
    EXPECT_EQ(p.survivalScore, 55);
}

// Level 37 gets the boost only once finished, 38 and 99 get it unfinished, and 100 no longer does.
// These are free functions, so no fixture is needed.
TEST(PlayerProgressRules, LevelBoostAndCampaignStart) {
    struct Case {
        int progress;
        bool finished;
        bool boost;
    };
    for (const Case& c : {Case{37, true, true}, Case{37, false, false}, Case{38, false, true}, Case{99, false, true},
                          Case{100, true, false}, Case{10, true, false}})
        EXPECT_EQ(levelBoostApplies(c.progress, c.finished), c.boost) << c.progress << c.finished;
    EXPECT_EQ(campaignFirstLevel(0), 10);
    EXPECT_EQ(campaignFirstLevel(1), 101);
    EXPECT_EQ(achievementTextId("Shatter Star"), 430);
    EXPECT_EQ(achievementTextId("Extermination"), 118);
    EXPECT_EQ(achievementTextId("nobody"), 0);
}

} // namespace
