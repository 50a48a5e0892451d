// The demo's own scripts, read from the data.bin that the build packed.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/archive.h"
#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "script/ilua_dv_trigger.h"
#include "tests/script/fake_game.h"

using scripttest::FakeContainer;

namespace {

const char* const kEnemyTypes[] = {"zombie",  "werewolf", "mime",        "shadow",        "ghoul",      "rat",
                                   "fortune", "vorar",    "shadowlucas", "electrozombie", "fastzombie", "iceghoul",
                                   "ghost",   "golem",    "lucasorb",    "snowtrail",     "icerat",     "winterwolf"};

// Opens the script, runs the packed file and insists that it neither fails nor prints. The
// assertions end only this helper, not the test that called it; they also need its return type to
// be void.
template <class Script>
void loadPacked(Script& script, const char* path) {
    script.open();
    testing::internal::CaptureStdout();
    const int result = script.loadFile(script.state(), path);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0) << path << ": " << (lua_isstring(script.state(), -1) ? lua_tostring(script.state(), -1) : "");
    ASSERT_EQ(out, "") << path;
    // Drops whatever the file left behind, so later calls start on an empty stack.
    lua_settop(script.state(), 0);
}

// A member is packed when the archive returns a buffer for it. The buffer is the caller's to free;
// deleting null for a missing member does nothing.
bool packed(const std::string& member) {
    u32 size = 0;
    u8* bytes = readArchiveFile(member, size);
    delete[] bytes;
    return bytes != nullptr;
}

} // namespace

TEST(ContextsScript, EveryDemoIndexNamesALevelAndADropTable) {
    iLua_DV_Context contexts;
    loadPacked(contexts, "game/data/luascripts/contexts.lua");
    for (int index : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 33, 34, 43, 101, 102, 103, 112}) {
        // A fresh record each time, so values from the previous index cannot pass for this one's.
        // Its text id starts at -1, which the check below rejects.
        FakeContainer c;
        ASSERT_TRUE(contexts.setupTransition(index, c)) << index;
        EXPECT_TRUE(packed(c.mapPath)) << index << " " << c.mapPath;
        EXPECT_TRUE(packed(c.mapDropRatePath)) << index << " " << c.mapDropRatePath;
        EXPECT_TRUE(packed("game/data/images/loadscreen/loading_photo_" + c.loadIndex + ".png")) << index;
        EXPECT_GE(c.transitionTextID, 0);
        // The title levels are picked out first, since 1 would otherwise count as survival and 33
        // and 43 as adventure. So 2 gives survival, 12 adventure and 101 winter.
        const char* drops = index == 1 || index == 33 || index == 43 ? "drops_title"
                            : index <= 6                             ? "drops_survival"
                            : index < 100                            ? "drops_adventure"
                                                                     : "drops_winter";
        EXPECT_EQ(c.mapDropRatePath, std::string("game/data/luascripts/") + drops + ".lua") << index;
    }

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
        // The extra slot keeps the array from being empty when a table has no drops. Slots start
        // at -1, so one the script skipped pulls the sum down.
        std::vector<int> rates(static_cast<size_t>(count) + 1, -1);
        ASSERT_TRUE(level.setupDropRates(rates.data(), count)) << path;
        int sum = 0;
        for (int i = 0; i < count; ++i) sum += rates[static_cast<size_t>(i)];
        // The rates share a scale of 1000: a first rate of 150 leaves at most 850 for the rest.
        EXPECT_LE(sum, 1000) << path;
        if (count > 0) {
            EXPECT_GT(sum, 0) << path;
        }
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
        // Set to -1 so that the check for 0 or more proves the script wrote the field.
        attack.rangedValue = -1;
        ASSERT_TRUE(contexts.getEnemyAttackInfo(type, attack)) << type;
        EXPECT_GE(attack.rangedValue, 0) << type;
        // Zero stands for an enemy that does not shoot, and then the image must be a single space,
        // not an empty string. For a shooter, `rfind(prefix, 0)` equal to 0 means the path starts
        // with that folder; apart from the golem's, the image itself is not looked up in the
        // archive, while the sound is.
        if (attack.rangedValue > 0) {
            // The golem's spikes are an animation; every other shot is an image.
            if (std::string(type) == "golem") EXPECT_TRUE(packed(attack.projectileImage)) << attack.projectileImage;
            else EXPECT_EQ(attack.projectileImage.rfind("game/data/images/", 0), 0u) << type;
            EXPECT_TRUE(packed(attack.projectileSound)) << type << " " << attack.projectileSound;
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

    // An unknown type still returns true and leaves the health alone, so the caller's 3 survives.
    // The return value alone does not tell whether the type exists.
    EnemyInfo unknown;
    unknown.health = 3;
    EXPECT_TRUE(contexts.getEnemyInfo("", unknown));
    EXPECT_EQ(unknown.health, 3.0f);
}

TEST(AchievementsScript, EveryAchievementIsDescribed) {
    // The names are lookup keys and must match the script letter for letter, commas and dashes
    // included. The text ids rise by two from 60 to 118, while the last five run down from 438 to
    // 430.
    const struct {
        const char* name;
        int textId;
    } names[] = {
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
    // A single space means the call worked but unlocked nothing; `none` would mean it returned no
    // value at all, which no check here accepts. The first zombie unlocks its award, the second
    // does not.
    EXPECT_EQ(script.enemyKill("zombie", 1).value_or("none"), "Bottom Feeder");
    EXPECT_EQ(script.enemyKill("zombie", 1).value_or("none"), " ");
    std::string fortune = script.enemyKill("fortune", 1).value_or("none");
    EXPECT_EQ(fortune, "Carnie Master");
    std::string last;
    // Two zombies, one fortune and 97 rats make 100, so the count runs over different kinds of
    // enemy. `last` keeps only the final answer.
    for (int i = 0; i < 97; ++i) last = script.enemyKill("rat", 1).value_or("none");
    EXPECT_EQ(last, "Hunter"); // the hundredth kill

    EXPECT_EQ(script.newScore(499).value_or("none"), " ");
    // One call names one award: 6000 goes from Bronze straight to Platinum without reporting
    // Silver or Gold.
    EXPECT_EQ(script.newScore(520).value_or("none"), "Silver Bullet Bronze");
    EXPECT_EQ(script.newScore(6000).value_or("none"), "Silver Bullet Platinum");

    EXPECT_EQ(script.levelEndDamage().value_or("none"), "A Walk in the Park");
    // Damage spoils only the level it falls in: the next level end gives no award and also clears
    // the mark, so the one after gives it again.
    script.takeDamage();
    EXPECT_EQ(script.levelEndDamage().value_or("none"), " ");
    EXPECT_EQ(script.levelEndDamage().value_or("none"), "A Walk in the Park");

    testing::internal::CaptureStdout();
    EXPECT_EQ(script.gameEnd("game/data/levels/dawn.level", 2).value_or("none"), "A Glutton for Punishment");
    EXPECT_EQ(script.gameEnd("game/data/levels/dawn.level", 0).value_or("none"), "Been There, Done That");
    EXPECT_EQ(script.gameEnd("game/data/levels/keep.level", 0).value_or("none"), " ");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(script.levelEnd("game/data/levels/keep.level").value_or("none"), "Laid To Rest");
    EXPECT_EQ(script.levelEnd("game/data/levels/dawn.level").value_or("none"), " ");
}

TEST(AchievementsScript, BreakingEverythingCompletesTheMasks) {
    iLua_DV_Achievement script;
    loadPacked(script, "game/data/luascripts/achievements.lua");
    iLua_DV_Context contexts;
    loadPacked(contexts, "game/data/luascripts/contexts.lua");
    // The masks are the caller's and are passed to each call, so bits gathered on one map are
    // still set on the next.
    s32 graves = 0, banners = 0, books = 0;
    std::set<std::string> unlocked;
    for (int kind = 0; kind < 4; ++kind) {
        for (int index : {1, 10, 11, 12, 13, 33, 34, 43, 101}) {
            FakeContainer c;
            contexts.setupTransition(index, c);
            // Only calls that unlock something return a name; the set also folds repeats together.
            if (auto name = script.onObjectDestruction(c.mapPath, kind, graves, banners, books)) unlocked.insert(*name);
        }
    }
    EXPECT_EQ(unlocked, (std::set<std::string>{"Desecrator", "Defacer"}));
    // Three low bits, 1 + 2 + 4; the 127 below is the seven low bits.
    EXPECT_EQ(graves, 7);
    // The last two banner and ice statue bits belong to winter levels.
    EXPECT_EQ(banners, 127);
    EXPECT_EQ(books, 127);
}

TEST(DemoLevelScripts, ExitAndSpawnPoint) {
    iLua_DV_Trigger exit;
    loadPacked(exit, "game/data/luascripts/demo_exit.lua");
    EXPECT_EQ(exit.getTransitionId(), 11);
    scripttest::FakeLink link;
    // Declared after `link`, so it clears the global pointer before the link is destroyed.
    scripttest::LinkGuard guard(&link);
    exit.triggerTransition();
    // The entry point has to be named before the context is finished; 11 is the id read above.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"entry(from_yard)", "finish(11)"}));

    iLua_DV_SpawnPoint grave;
    loadPacked(grave, "game/data/luascripts/demo_spawnpoint.lua");
    float scratch = -1, attackSpeed = 0, healthFactor = 0, moveFactor = 0, projectileScale = 0;
    ASSERT_TRUE(grave.setupSpawnPoint(100, scratch, attackSpeed, healthFactor, moveFactor, projectileScale));
    EXPECT_EQ(grave.enemyType_, "zombie");
    EXPECT_EQ(healthFactor, 1.0f);
    // True means the enemy type differs between the two values: 100 gives a zombie and 40 a ghoul,
    // and the change lies between 60 and 40. From 40 to 30 nothing changes.
    EXPECT_TRUE(grave.spawnChange(60, 40));
    EXPECT_FALSE(grave.spawnChange(40, 30));
    ASSERT_TRUE(grave.setupSpawnPoint(40, scratch, attackSpeed, healthFactor, moveFactor, projectileScale));
    EXPECT_EQ(grave.enemyType_, "ghoul");
    EXPECT_EQ(moveFactor, 1.3f);
}
