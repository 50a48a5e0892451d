// Every achievement of the demo can be earned: the test gathers from the packed data what a
// player can meet (the levels contexts.lua answers, the enemy types placed in them or released
// by their spawn points, the pickups lying there, the breakable objects, the shops, the
// difficulties the menus offer), then plays those events into the real achievements.lua
// through the game's hooks, and into the rules the game keeps itself; each achievement the
// script declares must come out, and a failure names it with the way it should be earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "flow/game/context_container.h"
#include "flow/menu/menu_description.h"
#include "flow/menu/upgrade_table.h"
#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "tests/support/achievement_names.h"
#include "tests/support/content_sources.h"
#include "tests/support/packed_archive_test.h"
#include "world/level/entity_factory.h"
#include "world/level/level_file.h"

namespace {

// How each achievement is earned, for the failure line.
const std::map<std::string, const char*> kWays = {
    {"Bottom Feeder", "kill 1 enemy"},
    {"Hunter", "kill 100 enemies"},
    {"Assassin", "kill 500 enemies"},
    {"Death Dealer", "kill 1000 enemies"},
    {"Top of the Food-Chain", "kill 2500 enemies: a spawn point that keeps releasing"},
    {"Minor Silent Treatment", "kill 25 mimes: mimes in a level"},
    {"Major Silent Treatment", "kill 100 mimes: a mime spawn point"},
    {"Minor Brain Bath", "burn 25 zombies: zombies and the flame thrower (item 18)"},
    {"Major Brain Bath", "burn 100 zombies: a zombie spawn point and the flame thrower"},
    {"Grave Digger", "kill 50 ghouls: a ghoul spawn point"},
    {"Carnie Master", "wreck a fortune-telling machine: a fortune in a level"},
    {"Uneducation", "kill 50 rats: a rat spawn point"},
    {"Been There, Done That", "end the adventure's last level (gameEnd's map) that contexts.lua answers"},
    {"Laid To Rest", "end the boss level (levelEnd's map), which holds the shadow of Lucas"},
    {"A Glutton for Punishment", "end the last level at difficulty 2, which a menu offers"},
    {"Supernatural", "buy every upgrade: a shop in a level"},
    {"A Walk in the Park", "end a level without damage"},
    {"Desecrator", "break the gravestones of the levels whose bits make 7"},
    {"Vandal", "tear down the banners of the levels whose bits make 511"},
    {"Defacer", "smash the bookcases of the levels whose bits make 15"},
    {"Dead Trilogy", "three zombies with one shot: zombies in numbers"},
    {"Silver Bullet Bronze", "score 500 in a survival arena"},
    {"Silver Bullet Silver", "score 1500 in a survival arena"},
    {"Silver Bullet Gold", "score 3000 in a survival arena"},
    {"Silver Bullet Platinum", "score 6000 in a survival arena"},
    {"Dead-Eye Bronze", "10 hits in a row"},
    {"Dead-Eye Silver", "20 hits in a row"},
    {"Dead-Eye Gold", "30 hits in a row"},
    {"Dead-Eye Platinum", "40 hits in a row"},
    {"Extermination", "six rats with one shot: rats in numbers"},
    {"Paranormal Paranoia", "kill 50 ghosts: a ghost spawn point"},
    {"Overload", "shock 25 electric zombies: electrozombies and the glove (item 15)"},
    {"Ice Scream", "burn 25 ice creatures: ice ghouls, ice rats or winter wolves and the flame thrower"},
    {"Melt Down", "melt 10 snow trails: the golem's trails and the flame thrower"},
    {"Shatter Star", "shatter the ice statues whose bits, over the bookcases', make 511"},
};

// Enough of an endless supply for every count the script asks.
constexpr int kEndless = 3000;

// What a player of the demo can meet.
struct DemoWorld {
    std::vector<std::string> maps;                           // every level contexts.lua answers
    std::map<std::string, int> enemies;                      // type -> how many can be killed
    std::map<std::string, int> immunity;                     // type -> element flags it shrugs off
    std::set<int> items;                                     // pickup ids lying in levels
    std::map<std::string, std::set<std::string>> breakables; // level -> breakable object names
    bool shop = false;
    bool survival = false;      // an arena (2..6) whose enemies keep coming
    std::set<int> difficulties; // offered by a menu
};

// The enemy type a spawn point's script releases, whole or broken.
std::set<std::string> spawnedTypes(const std::string& script) {
    std::set<std::string> types;
    for (int health : {100, 0}) {
        iLua_DV_SpawnPoint s;
        s.open();
        if (s.loadFile(s.state(), script.c_str()) != 0) continue;
        float a = 0, b = 0, c = 0, d = 0, e = 0;
        if (s.setupSpawnPoint(health, a, b, c, d, e) && !s.enemyType_.empty() && s.enemyType_ != " ")
            types.insert(s.enemyType_);
    }
    return types;
}

DemoWorld gatherWorld() {
    DemoWorld w;
    iLua_DV_Context contexts;
    contexts.open();
    EXPECT_EQ(contexts.loadFile(contexts.state(), "game/data/luascripts/contexts.lua"), 0);
    std::map<std::string, LevelData> levels;
    for (int index = 1; index <= 200; ++index) {
        ContextContainer container;
        if (!contexts.setupTransition(index, container)) continue;
        const std::string& map = container.mapPath;
        if (!levels.count(map)) {
            FS::ReaderFile reader(map.c_str());
            try {
                LevelFile::read(reader, levels[map]);
            } catch (...) {
                ADD_FAILURE() << map << " does not read";
            }
            w.maps.push_back(map);
        }
        if (index >= 2 && index <= 6 && levels[map].spawnPoints.count() > 0) w.survival = true;
    }
    for (const auto& [map, level] : levels) {
        for (const LevelObjectRecord& r : level.objects) {
            switch (static_cast<int>(r.kind)) {
            case 9:
            case 10:
            case 11:
            case 15:
            case 16: w.breakables[map].insert(r.name); break;
            case kEntityZombie:
            case kEntityFortune:
            case kEntityVorar:
            case kEntityShadowLucas:
            case kEntityGolemPile:
            case kEntityIceRat: ++w.enemies[r.name]; break;
            case kEntityIceGolem:
                ++w.enemies[r.name];
                w.enemies["snowtrail"] = kEndless; // the golem leaves a trail as it walks
                break;
            default: break;
            }
        }
        for (const SpawnPointRecord& s : level.spawnPoints)
            for (const std::string& type : spawnedTypes(s.scriptPath)) w.enemies[type] = kEndless;
        for (const ItemRecord& i : level.items) w.items.insert(i.id);
        if (level.shops.count() > 0) w.shop = true;
    }
    for (const auto& [type, n] : w.enemies) {
        EnemyInfo info;
        if (contexts.getEnemyInfo(type, info)) w.immunity[type] = info.immunity;
    }
    for (const std::string& name : sourceNames("content/game/data/compress/xml_bin", ".menu.lua")) {
        MenuDescription m;
        FS::ReaderFile reader(("game/data/compress/xml_bin/" + name + ".bin").c_str());
        try {
            m.read(reader);
        } catch (...) {
            continue;
        }
        for (const auto& b : m.buttons)
            for (const auto& a : b.actions)
                if (a.action == "SetDifficulty") w.difficulties.insert(a.intArg);
    }
    return w;
}

void note(std::set<std::string>& earned, const std::optional<std::string>& name) {
    if (name && *name != " " && !name->empty()) earned.insert(*name);
}

// The names achievements.lua answers when the world's events are played into it, and those
// the game unlocks by its own rules.
std::set<std::string> earnable(const DemoWorld& w) {
    std::set<std::string> earned;
    iLua_DV_Achievement script;
    script.open();
    EXPECT_EQ(script.loadFile(script.state(), "game/data/luascripts/achievements.lua"), 0);

    const bool fire = w.items.count(18) > 0;  // the flame thrower
    const bool shock = w.items.count(15) > 0; // the glove's lightning
    // Kills round robin over the types, each as often as the world gives, each type by the
    // element that counts for it when the player has that element and the type is not immune
    // to it, else by the first of the player's plain, blast and ice shots that hurts it.
    std::map<std::string, int> left = w.enemies;
    for (bool any = true; any;) {
        any = false;
        for (auto& [type, n] : left) {
            if (n <= 0) continue;
            --n;
            any = true;
            const int immune = w.immunity.count(type) ? w.immunity.at(type) : 0;
            std::vector<int> tries;
            if (fire && type != "electrozombie") tries.push_back(4);
            if (shock && type == "electrozombie") tries.push_back(8);
            tries.insert(tries.end(), {1, 32, 16});
            const auto hurts = std::find_if(tries.begin(), tries.end(), [&](int f) { return (f & immune) == 0; });
            if (hurts != tries.end()) note(earned, script.enemyKill(type, *hurts));
        }
    }
    for (const std::string& map : w.maps) {
        note(earned, script.levelEnd(map));
        for (int d : w.difficulties) note(earned, script.gameEnd(map, d));
        note(earned, script.levelEndDamage());
    }
    if (w.survival)
        for (int score = 0; score <= 10000; score += 50) note(earned, script.newScore(score));
    s32 graves = 0, banners = 0, books = 0;
    const std::map<std::string, int> kinds = {{"gravestone", 0}, {"banner", 1}, {"bookcase", 2}, {"icestatue", 3}};
    // In the order a player meets the levels: the bookcases and the statues share one mask, and
    // "Defacer" wants the bookcases' 15 before any statue bit.
    for (const std::string& map : w.maps) {
        if (!w.breakables.count(map)) continue;
        for (const std::string& name : w.breakables.at(map))
            if (kinds.count(name))
                note(earned, script.onObjectDestruction(map, kinds.at(name), graves, banners, books));
    }

    // Kept by the game itself: hit streaks, shots that kill several, every upgrade bought.
    int killable = 0;
    for (const auto& [type, n] : w.enemies) killable += n;
    if (killable >= 40)
        for (const char* streak : {"Dead-Eye Bronze", "Dead-Eye Silver", "Dead-Eye Gold", "Dead-Eye Platinum"})
            earned.insert(streak);
    auto count = [&](const char* type) { return w.enemies.count(type) ? w.enemies.at(type) : 0; };
    if (count("zombie") >= 3) earned.insert("Dead Trilogy");
    if (count("rat") >= 6) earned.insert("Extermination");
    if (w.shop) earned.insert(kAllUpgradesAchievement);
    return earned;
}

class DemoAchievements : public PackedArchiveTest {};

} // namespace

TEST_F(DemoAchievements, EveryAchievementCanBeEarnedInTheDemo) {
    u32 size = 0;
    auto bytes = member("game/data/luascripts/achievements.lua", size);
    ASSERT_NE(bytes, nullptr);
    const std::vector<std::string> declared =
        declaredAchievementNames(std::string(reinterpret_cast<const char*>(bytes.get()), size));
    ASSERT_GE(declared.size(), 35u);

    const DemoWorld world = gatherWorld();
    const std::set<std::string> earned = earnable(world);
    for (const std::string& name : declared) {
        const auto way = kWays.find(name);
        EXPECT_TRUE(earned.count(name)) << "\"" << name << "\" cannot be earned in the demo ("
                                        << (way == kWays.end() ? "no way known" : way->second) << ")";
    }
    for (const auto& [name, way] : kWays)
        EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << name << " is not declared";
}
