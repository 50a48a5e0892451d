// The demo's own scripts, read from the data.bin that the build packed.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "tests/script/fake_game.h"

using scripttest::FakeContainer;

namespace {

const char* const kEnemyTypes[] = {"zombie",      "werewolf",      "mime",       "shadow",   "ghoul",    "rat",
                                   "fortune",     "vorar",         "shadowlucas", "electrozombie", "fastzombie",
                                   "iceghoul",    "ghost",         "golem",      "lucasorb", "snowtrail", "icerat",
                                   "winterwolf"};

template <class Script>
void loadPacked(Script& script, const char* path) {
    script.open();
    testing::internal::CaptureStdout();
    const int result = script.loadFile(script.state(), path);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0) << path << ": " << (lua_isstring(script.state(), -1) ? lua_tostring(script.state(), -1) : "");
    ASSERT_EQ(out, "") << path;
    lua_settop(script.state(), 0);
}

bool inContent(const std::string& member) {
    // Members come from content/ as they are, or from a source of the same name.
    const std::filesystem::path root = std::filesystem::path(DRAVOLIN_SOURCE_DIR) / "content";
    return std::filesystem::exists(root / member);
}

} // namespace

TEST(ContextsScript, EveryDemoIndexNamesALevelAndADropTable) {
    iLua_DV_Context contexts;
    loadPacked(contexts, "game/data/luascripts/contexts.lua");
    std::set<std::string> maps;
    for (int index : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 33, 34, 43, 101, 102, 103, 112}) {
        FakeContainer c;
        ASSERT_TRUE(contexts.setupTransition(index, c)) << index;
        EXPECT_EQ(c.mapPath.rfind("game/data/levels/", 0), 0u) << index;
        EXPECT_TRUE(inContent(c.mapDropRatePath)) << index << " " << c.mapDropRatePath;
        EXPECT_FALSE(c.loadIndex.empty()) << index;
        EXPECT_GE(c.transitionTextID, 0);
        maps.insert(c.mapPath);
    }
    EXPECT_EQ(maps.size(), 17u);

    // Unknown indices fall back to the title level.
    FakeContainer title;
    ASSERT_TRUE(contexts.setupTransition(1, title));
    for (int index : {0, -1, 7, 99, 100, 5000}) {
        FakeContainer c;
        ASSERT_TRUE(contexts.setupTransition(index, c)) << index;
        EXPECT_EQ(c.mapPath, title.mapPath) << index;
        EXPECT_EQ(c.mapDropRatePath, title.mapDropRatePath) << index;
    }
}

TEST(ContextsScript, DropTablesFitOneRoll) {
    for (const char* path : {"game/data/luascripts/drops_title.lua", "game/data/luascripts/drops_adventure.lua",
                             "game/data/luascripts/drops_survival.lua", "game/data/luascripts/drops_winter.lua"}) {
        iLua_DV_Context level;
        loadPacked(level, path);
        int count = -1, money = -1;
        ASSERT_TRUE(level.setupDropAmounts(count, money)) << path;
        EXPECT_LE(count, 18) << path; // kind k drops pickup k, and pickups end at 18
        std::vector<int> rates(static_cast<size_t>(count) + 1, -1);
        ASSERT_TRUE(level.setupDropRates(rates.data(), count)) << path;
        int sum = 0;
        for (int i = 0; i < count; ++i) sum += rates[static_cast<size_t>(i)];
        EXPECT_LE(sum, 1000) << path;
        if (count > 0) EXPECT_GT(sum, 0) << path;
    }
    iLua_DV_Context adventure;
    loadPacked(adventure, "game/data/luascripts/drops_adventure.lua");
    int count = 0, money = 0;
    adventure.setupDropAmounts(count, money);
    std::vector<int> rates(static_cast<size_t>(count));
    adventure.setupDropRates(rates.data(), count);
    EXPECT_EQ(rates[0], 150); // money comes first
    EXPECT_EQ(money, 10);
}

TEST(ContextsScript, EveryEnemyTypeHasItsNumbers) {
    iLua_DV_Context contexts;
    loadPacked(contexts, "game/data/luascripts/contexts.lua");
    for (const char* type : kEnemyTypes) {
        EnemyInfo info;
        ASSERT_TRUE(contexts.getEnemyInfo(type, info)) << type;
        EXPECT_GT(info.health, 0.0f) << type;
        EXPECT_GT(info.sightRadius, 0.0f) << type;
        EXPECT_GT(info.bodyWidth, 0) << type;
        EXPECT_GT(info.bodyDepth, 0) << type;
        EXPECT_LE(info.immunity, 63) << type;

        EnemyAttackInfo attack;
        attack.rangedValue = -1;
        ASSERT_TRUE(contexts.getEnemyAttackInfo(type, attack)) << type;
        EXPECT_GE(attack.rangedValue, 0) << type;
        if (attack.rangedValue > 0) {
            EXPECT_EQ(attack.projectileImage.rfind("game/data/images/", 0), 0u) << type;
            EXPECT_EQ(attack.projectileSound.rfind("game/data/audio/sounds/", 0), 0u) << type;
        } else {
            EXPECT_EQ(attack.projectileImage, " ") << type;
        }

        EnemyBloodInfo blood;
        ASSERT_TRUE(contexts.getEnemyBloodInfo(type, blood)) << type;
        for (int c : blood.colour) EXPECT_LE(c, 255) << type;
        EXPECT_LE(blood.pulseChance, 100) << type;
    }
    // The zombie's blood is red: the first component is the largest.
    EnemyBloodInfo zombie;
    contexts.getEnemyBloodInfo("zombie", zombie);
    EXPECT_GT(zombie.colour[0], zombie.colour[2]);

    EnemyInfo unknown;
    unknown.health = 3;
    EXPECT_TRUE(contexts.getEnemyInfo("", unknown));
    EXPECT_EQ(unknown.health, 3.0f);
}

TEST(AchievementsScript, EveryAchievementIsDescribed) {
    const struct {
        const char* name;
        int textId;
    } names[] = {
        {"Bottom Feeder", 60},         {"Hunter", 62},
        {"Assassin", 64},              {"Death Dealer", 66},
        {"Top of the Food-Chain", 68}, {"Minor Silent Treatment", 70},
        {"Major Silent Treatment", 72}, {"Minor Brain Bath", 74},
        {"Major Brain Bath", 76},      {"Grave Digger", 78},
        {"Carnie Master", 80},         {"Uneducation", 82},
        {"Been There, Done That", 84}, {"Laid To Rest", 86},
        {"A Glutton for Punishment", 88}, {"Supernatural", 90},
        {"A Walk in the Park", 92},    {"Desecrator", 94},
        {"Vandal", 96},                {"Defacer", 98},
        {"Dead Trilogy", 100},         {"Silver Bullet Bronze", 102},
        {"Silver Bullet Silver", 104}, {"Silver Bullet Gold", 106},
        {"Silver Bullet Platinum", 108}, {"Dead-Eye Bronze", 110},
        {"Dead-Eye Silver", 112},      {"Dead-Eye Gold", 114},
        {"Dead-Eye Platinum", 116},    {"Extermination", 118},
        {"Paranormal Paranoia", 438},  {"Overload", 436},
        {"Ice Scream", 434},           {"Melt Down", 432},
        {"Shatter Star", 430},
    };
    iLua_DV_Achievement script;
    loadPacked(script, "game/data/luascripts/achievements.lua");
    for (const auto& n : names) {
        auto info = script.getAchievementInfo(n.name);
        EXPECT_EQ(info->value, n.textId) << n.name;
        EXPECT_GT(info->number, 0) << n.name;
        EXPECT_NE(info->text, " ") << n.name;
        EXPECT_EQ(info->image.rfind("game/data/images/achievements/achievement_", 0), 0u) << n.name;
    }
    EXPECT_EQ(script.getAchievementInfo("No Such Thing")->image, " ");
}

TEST(AchievementsScript, KillsScoresAndLevelEnds) {
    iLua_DV_Achievement script;
    loadPacked(script, "game/data/luascripts/achievements.lua");
    EXPECT_EQ(script.enemyKill("zombie", 1).value_or("none"), "Bottom Feeder");
    EXPECT_EQ(script.enemyKill("zombie", 1).value_or("none"), " ");
    std::string fortune = script.enemyKill("fortune", 1).value_or("none");
    EXPECT_EQ(fortune, "Carnie Master");
    std::string last;
    for (int i = 0; i < 97; ++i) last = script.enemyKill("rat", 1).value_or("none");
    EXPECT_EQ(last, "Hunter"); // the hundredth kill

    EXPECT_EQ(script.newScore(499).value_or("none"), " ");
    EXPECT_EQ(script.newScore(520).value_or("none"), "Silver Bullet Bronze");
    EXPECT_EQ(script.newScore(6000).value_or("none"), "Silver Bullet Platinum");

    EXPECT_EQ(script.levelEndDamage().value_or("none"), "A Walk in the Park");
    script.takeDamage();
    EXPECT_EQ(script.levelEndDamage().value_or("none"), " ");
    EXPECT_EQ(script.levelEndDamage().value_or("none"), "A Walk in the Park");

    testing::internal::CaptureStdout();
    EXPECT_EQ(script.gameEnd("game/data/levels/adventure_43.bin", 2).value_or("none"), "A Glutton for Punishment");
    EXPECT_EQ(script.gameEnd("game/data/levels/adventure_43.bin", 0).value_or("none"), "Been There, Done That");
    EXPECT_EQ(script.gameEnd("game/data/levels/adventure_10.bin", 0).value_or("none"), " ");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(script.levelEnd("game/data/levels/adventure_13.bin").value_or("none"), "Laid To Rest");
}

TEST(AchievementsScript, BreakingEverythingCompletesTheMasks) {
    iLua_DV_Achievement script;
    loadPacked(script, "game/data/luascripts/achievements.lua");
    iLua_DV_Context contexts;
    loadPacked(contexts, "game/data/luascripts/contexts.lua");
    s32 graves = 0, banners = 0, books = 0;
    std::set<std::string> unlocked;
    for (int kind = 0; kind < 4; ++kind) {
        for (int index : {10, 11, 12, 13, 34, 101, 102, 103, 112}) {
            FakeContainer c;
            contexts.setupTransition(index, c);
            if (auto name = script.onObjectDestruction(c.mapPath, kind, graves, banners, books)) unlocked.insert(*name);
        }
    }
    EXPECT_EQ(unlocked, (std::set<std::string>{"Desecrator", "Vandal", "Defacer", "Shatter Star"}));
    EXPECT_EQ(graves, 7);
    EXPECT_EQ(banners, 511);
    EXPECT_EQ(books, 511);
}
