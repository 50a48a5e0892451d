// The winter campaign as the build packed it: contexts.lua gives every index from 101 to 112 a
// snowy level of its own; each level names only members the archive holds; each gate leads to
// the next index at an entry point that level has, and its exit key, gate and items can be
// reached from its entries; the last level keeps the ice golem sealed away out of reach and
// range, with the two dialog stones that call it out and end the campaign, and fire to hurt
// it; the cairns release the creatures of the ice and show the compositions their set-ups
// name; five levels' statues make up "Shatter Star"; and the winter map holds a sign per level.
#include <set>
#include <string>

#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "script/ilua_dv_trigger.h"
#include "tests/script/fake_game.h"
#include "tests/support/level_members.h"
#include "tests/support/level_walk.h"
#include "tests/support/packed_archive_test.h"
#include "world/level/level_file.h"

namespace {

constexpr int kFirst = 101;
constexpr int kGolemLevel = 112;
constexpr float kLevelUnit = 75.0f;
constexpr float kWalker = 0.4f; // half the player's box, in level units

constexpr u32 kGolemKind = 12;
constexpr u32 kIceStatueKind = 15;
constexpr s32 kFlameThrower = 18;

class WinterCampaign : public PackedArchiveTest {
protected:
    void SetUp() override {
        PackedArchiveTest::SetUp();
        load(contexts, "game/data/luascripts/contexts.lua");
    }

    template <class Script>
    static void load(Script& script, const std::string& path) {
        script.open();
        ASSERT_EQ(script.loadFile(script.state(), path.c_str()), 0) << path;
        lua_settop(script.state(), 0);
    }
    static bool has(const std::string& name) {
        u32 size = 0;
        return member(name, size) != nullptr && size > 0;
    }
    static LevelData read(const std::string& path) {
        LevelData level;
        FS::ReaderFile reader(path.c_str());
        LevelFile::read(reader, level);
        return level;
    }
    /// What contexts.lua answers for `index`.
    scripttest::FakeContainer transition(int index) {
        scripttest::FakeContainer c;
        EXPECT_TRUE(contexts.setupTransition(index, c)) << index;
        return c;
    }
    static const EntryPointRecord* entry(const LevelData& level, const std::string& name) {
        for (const EntryPointRecord& e : level.entryPoints)
            if (e.name == name) return &e;
        return nullptr;
    }

    iLua_DV_Context contexts;
};

} // namespace

TEST_F(WinterCampaign, EachIndexPlaysASnowyLevelOfItsOwn) {
    std::set<std::string> maps;
    for (int index = kFirst; index <= kGolemLevel; ++index) {
        SCOPED_TRACE(index);
        const scripttest::FakeContainer c = transition(index);
        EXPECT_EQ(c.transitionType, 2);
        EXPECT_EQ(c.mapDropRatePath, "game/data/luascripts/drops_winter.lua");
        EXPECT_TRUE(maps.insert(c.mapPath).second) << c.mapPath << " plays twice";
        ASSERT_TRUE(has(c.mapPath)) << c.mapPath;
        const LevelData level = read(c.mapPath);
        EXPECT_NE(entry(level, "start"), nullptr);
        EXPECT_EQ(level.trailer.snow, 1u);
        EXPECT_TRUE(has(level.trailer.musicName)) << level.trailer.musicName;
    }
}

TEST_F(WinterCampaign, EachLevelHasItsPartsAndNamesOnlyWhatThePackHolds) {
    for (int index = kFirst; index <= kGolemLevel; ++index) {
        const std::string map = transition(index).mapPath;
        SCOPED_TRACE(map);
        const LevelData level = read(map);
        EXPECT_GT(level.spawnPoints.count(), 0u);
        EXPECT_GT(level.shops.count(), 0u);
        EXPECT_GT(level.items.count(), 0u);
        EXPECT_GT(level.decorations.count(), 0u);
        EXPECT_GT(level.effects.count(), 0u);
        bool overlay = false, layer = false, floorBox = false, breakable = false;
        for (const LevelMeshRecord& m : level.meshes) {
            overlay = overlay || m.flags != 0;
            layer = layer || m.layerLists.count() > 0;
        }
        for (const CollisionRecord& c : level.collisions) floorBox = floorBox || c.name == "FLOOR";
        for (const LevelObjectRecord& o : level.objects)
            breakable = breakable || o.kind == 10 || o.kind == 11 || o.kind == 15 || o.kind == 16;
        EXPECT_TRUE(overlay && layer && floorBox && breakable);
        expectLevelMembersPacked(level, has);
    }
}

TEST_F(WinterCampaign, EachGateLeadsToTheNextLevelsEntryAndCanBeReached) {
    for (int index = kFirst; index < kGolemLevel; ++index) {
        const std::string map = transition(index).mapPath;
        SCOPED_TRACE(map);
        const LevelData level = read(map);
        ASSERT_EQ(level.transitions.count(), 1u);
        const TransitionRecord& gate = level.transitions[0];

        iLua_DV_Trigger script;
        load(script, gate.scriptPath);
        EXPECT_EQ(script.getTransitionId(), index + 1);
        scripttest::FakeLink link;
        {
            scripttest::LinkGuard guard(&link);
            script.triggerTransition();
        }
        ASSERT_EQ(link.calls.size(), 2u);
        EXPECT_EQ(link.calls[1], "finish(" + std::to_string(index + 1) + ")");
        const std::string arrival = link.calls[0].substr(6, link.calls[0].size() - 7); // "entry(<name>)"
        EXPECT_NE(entry(read(transition(index + 1).mapPath), arrival), nullptr) << arrival;

        const ItemRecord* key = nullptr;
        for (const ItemRecord& i : level.items)
            if (i.id < 0) key = &i;
        ASSERT_NE(key, nullptr);
        for (const EntryPointRecord& e : level.entryPoints) {
            const LevelWalk walk(level, e.x, e.z, kWalker);
            EXPECT_TRUE(walk.reaches(key->x, key->z)) << e.name;
            EXPECT_TRUE(walk.reaches(gate.x, gate.z)) << e.name;
            for (const ItemRecord& i : level.items) EXPECT_TRUE(walk.reaches(i.x, i.z)) << e.name << " item " << i.id;
        }
    }
}

TEST_F(WinterCampaign, TheGolemWaitsSealedAwayUntilTheStoneCallsItOut) {
    const LevelData level = read(transition(kGolemLevel).mapPath);
    // The campaign ends here: no gate and no exit key, only the golem's defeat and the credits.
    EXPECT_EQ(level.transitions.count(), 0u);
    for (const ItemRecord& i : level.items) EXPECT_GE(i.id, 0);

    const LevelObjectRecord* golem = nullptr;
    for (const LevelObjectRecord& o : level.objects)
        if (o.kind == kGolemKind) {
            EXPECT_EQ(golem, nullptr) << "a second golem";
            golem = &o;
        }
    ASSERT_NE(golem, nullptr);
    const EntryPointRecord* start = entry(level, "start");
    ASSERT_NE(start, nullptr);
    const LevelWalk walk(level, start->x, start->z, kWalker);
    EnemyAttackInfo attack;
    EnemyInfo info;
    ASSERT_TRUE(contexts.getEnemyAttackInfo("golem", attack));
    ASSERT_TRUE(contexts.getEnemyInfo("golem", info));
    EXPECT_EQ(info.immunity & 4, 0) << "fire must hurt the golem";
    // Out of reach and out of the range of its spikes until the stone moves it.
    EXPECT_FALSE(walk.reaches(golem->x, golem->z));
    EXPECT_GT(walk.nearest(golem->x, golem->z) * kLevelUnit, attack.attackRange);

    // Fire lies on the way.
    bool flames = false;
    for (const ItemRecord& i : level.items) flames = flames || (i.id == kFlameThrower && walk.reaches(i.x, i.z));
    EXPECT_TRUE(flames);

    // The first stone shows the hero's words, then calls the golem out for dialog_winter_12B; the
    // second lights up once the golem has fallen and ends the campaign with the credits.
    ASSERT_EQ(level.dialogTriggers.count(), 2u);
    EXPECT_EQ(level.dialogTriggers[0].scriptPath, "dialog_winter_12A");
    EXPECT_EQ(level.dialogTriggers[0].startsActive, 1u);
    EXPECT_EQ(level.dialogTriggers[1].scriptPath, "dialog_winter_12C");
    EXPECT_EQ(level.dialogTriggers[1].startsActive, 0u);
    for (const char* menu : {"dialog_winter_12B", "credits"})
        EXPECT_TRUE(has(std::string("game/data/compress/xml_bin/") + menu + ".bin")) << menu;
    for (const DialogTriggerRecord& d : level.dialogTriggers) {
        SCOPED_TRACE(d.scriptPath);
        EXPECT_TRUE(walk.reaches(d.x, d.z));
        // The stone glows in its frame set until the player comes, then plays its closing once.
        const AnimFile stone = anim(d.spritePath);
        ASSERT_GT(stone.compositions.count(), static_cast<u32>(d.frameSet + 8));
        EXPECT_GE(stone.compositions[static_cast<u32>(d.frameSet)].loop, 0);
        EXPECT_LT(stone.compositions[static_cast<u32>(d.frameSet + 8)].loop, 0);
        EXPECT_GT(stone.compositions[static_cast<u32>(d.frameSet + 8)].fps, 0);
    }
}

TEST_F(WinterCampaign, TheCairnsReleaseTheCreaturesOfTheIce) {
    std::set<std::string> released;
    for (int index = kFirst; index <= kGolemLevel; ++index) {
        const LevelData level = read(transition(index).mapPath);
        for (const SpawnPointRecord& s : level.spawnPoints) {
            iLua_DV_SpawnPoint script;
            load(script, s.scriptPath);
            const AnimFile look = anim(s.name);
            for (int health : {100, 40}) {
                float scratch, attackSpeed, healthFactor, moveFactor, projectileScale;
                ASSERT_TRUE(
                    script.setupSpawnPoint(health, scratch, attackSpeed, healthFactor, moveFactor, projectileScale))
                    << s.scriptPath;
                released.insert(script.enemyType_);
                // The cairn shows the composition its set-up names.
                EXPECT_LT(static_cast<u32>(script.spawnValue_), look.compositions.count()) << s.name << " " << health;
            }
        }
    }
    // Snow trails too, so that "Melt Down" (ten of them burned) can be earned.
    EXPECT_EQ(released, (std::set<std::string>{"icerat", "iceghoul", "winterwolf", "snowtrail"}));
    for (const std::string& type : released) {
        EnemyInfo info;
        EXPECT_TRUE(contexts.getEnemyInfo(type, info)) << type;
    }
}

TEST_F(WinterCampaign, FiveLevelsOfIceStatuesMakeUpShatterStar) {
    iLua_DV_Achievement achievements;
    load(achievements, "game/data/luascripts/achievements.lua");
    s32 graves = 0, banners = 0, statues = 0;
    for (int index = kFirst; index <= kGolemLevel; ++index) {
        const std::string map = transition(index).mapPath;
        const s32 before = statues;
        achievements.onObjectDestruction(map, 3, graves, banners, statues);
        if (statues == before) continue;
        // A level that takes a bit has statues to break.
        bool hasStatue = false;
        for (const LevelObjectRecord& o : read(map).objects) hasStatue = hasStatue || o.kind == kIceStatueKind;
        EXPECT_TRUE(hasStatue) << map;
    }
    // Bits 16 to 256, on top of the bookcases' 1 to 8.
    EXPECT_EQ(statues, 16 + 32 + 64 + 128 + 256);
    EXPECT_EQ(graves, 0);
    EXPECT_EQ(banners, 0);
}

TEST_F(WinterCampaign, TheWinterMapHoldsASignPerLevelUnderTheMap) {
    const AnimFile map = anim("game/data/compress/xml_bin/winter_map.bin");
    ASSERT_GE(map.compositions.count(), 1u);
    const AnimComposition& signs = map.compositions[0];
    ASSERT_EQ(signs.layers.count(), static_cast<u32>(kGolemLevel - kFirst + 2));
    // Layer L is the sign of level n - 2 - L; the map itself is the last layer.
    for (u32 l = 0; l + 1 < signs.layers.count(); ++l)
        EXPECT_EQ(signs.layers[l].name, "sign" + std::to_string(signs.layers.count() - 2 - l));
    EXPECT_EQ(signs.layers[signs.layers.count() - 1].name, "map");
}
