// The demo's levels as the build packed them. Every context index contexts.lua answers builds
// a level of its own that reads, names only members the archive holds, has an entry point for
// every transition arriving at it and ends the way its index says: through a door (and its
// level-exit key) reachable from every entry, by the player's death (the survival arenas and
// the threshold scene), or with the credits after its dialog. The adventure runs from the
// churchyard to the dawn; the arenas grow busier; every weapon, special, pickup and
// destructible kind, a shop, a message and a dialog lie where a player can reach them; the
// levels the achievement script counts hold what it counts them for; the yard puts money and
// the shop on the straight walk from its entry; and the blood decal sheet has its eight cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "flow/game/game_context.h"
#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_trigger.h"
#include "tests/script/fake_game.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/demo_contexts.h"
#include "tests/support/level_members.h"
#include "tests/support/level_walk.h"
#include "tests/support/png_decode.h"
#include "world/level/level_file.h"

using democontent::isSurvival;
using democontent::isWinter;
using democontent::readLevel;

namespace {

class DemoLevels : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
    static bool has(const std::string& name) { return !archiveBytes(name).empty(); }
    static LevelData read(const std::string& path) {
        LevelData level;
        FS::ReaderFile reader(path.c_str());
        LevelFile::read(reader, level);
        return level;
    }
};

} // namespace

namespace {

// Where a transition script sends the player: the next context index and the entry point.
struct Transition {
    int next = -1;
    std::string entry;
};

Transition runTransition(const std::string& script) {
    iLua_DV_Trigger trigger;
    trigger.open();
    if (trigger.loadFile(trigger.state(), script.c_str()) != 0) return {};
    scripttest::FakeLink link;
    scripttest::LinkGuard guard(&link);
    trigger.triggerTransition();
    Transition t;
    for (const std::string& call : link.calls) {
        if (call.rfind("entry(", 0) == 0) t.entry = call.substr(6, call.size() - 7);
        if (call.rfind("finish(", 0) == 0) t.next = std::stoi(call.substr(7));
    }
    return t;
}

bool hasEntry(const LevelData& level, const std::string& name) {
    for (const EntryPointRecord& e : level.entryPoints)
        if (e.name == name) return true;
    return false;
}

bool holdsCharacter(const LevelData& level, const char* name) {
    for (const LevelObjectRecord& o : level.objects)
        if (o.name == name && o.kind >= 2 && o.kind <= 5) return true;
    return false;
}

// The levels the adventure reaches by death rather than by a door: dying in the threshold
// scene moves the player's progress on to the keep.
const std::map<int, int> kNextAfterDeath = {{33, 34}};
// The levels whose dialog ends the campaign with the credits.
const std::set<int> kCreditsAfterDialog = {43, 112};

class DemoContexts : public DemoLevels {
protected:
    void SetUp() override {
        DemoLevels::SetUp();
        contexts = democontent::answeredContexts();
        for (const auto& [index, c] : contexts) levels[index] = readLevel(c.mapPath);
    }
    std::map<int, democontent::ContextLevel> contexts;
    std::map<int, LevelData> levels;
};

} // namespace

TEST_F(DemoContexts, EveryIndexHasALevelOfItsOwn) {
    for (int index : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 33, 34, 43, 101}) EXPECT_TRUE(contexts.count(index)) << index;
    std::set<std::string> maps;
    for (const auto& [index, c] : contexts) {
        EXPECT_TRUE(maps.insert(c.mapPath).second) << index << " shares " << c.mapPath;
        EXPECT_TRUE(has(c.mapPath)) << index;
        EXPECT_TRUE(has(c.dropsPath)) << index;
    }
}

TEST_F(DemoContexts, EveryLevelNamesOnlyWhatThePackHolds) {
    for (const auto& [index, level] : levels) {
        SCOPED_TRACE(contexts[index].mapPath);
        ASSERT_GT(level.entryPoints.count(), 0u);
        EXPECT_GT(level.meshes.count(), 4u);
        EXPECT_GT(level.decorations.count(), 0u);
        EXPECT_GT(level.effects.count(), 0u);
        bool fence = false, overlay = false, layer = false, floorBox = false;
        for (const LevelMeshRecord& m : level.meshes) {
            fence = fence || m.name.find("fence") != std::string::npos;
            overlay = overlay || m.flags != 0;
            layer = layer || m.layerLists.count() > 0;
        }
        for (const CollisionRecord& c : level.collisions) floorBox = floorBox || c.name == "FLOOR";
        EXPECT_TRUE(overlay && layer && floorBox);
        if (index != 1) {
            EXPECT_TRUE(fence); // the title yard is the older, plainer one
        }
        expectLevelMembersPacked(level, has);
        EXPECT_TRUE(has(level.trailer.musicName)) << level.trailer.musicName;
        if (!isWinter(index)) {
            EXPECT_EQ(level.trailer.snow, 0u);
        }
    }
}

TEST_F(DemoContexts, EveryLevelEndsTheWayItsIndexSays) {
    for (const auto& [index, level] : levels) {
        SCOPED_TRACE(contexts[index].mapPath);
        std::vector<const ItemRecord*> keys;
        for (const ItemRecord& i : level.items)
            if (i.id < 0) keys.push_back(&i);
        if (isSurvival(index) || kNextAfterDeath.count(index)) {
            // Only death ends it: no door, no key, and enemies to bring it.
            EXPECT_EQ(level.transitions.count(), 0u);
            EXPECT_TRUE(keys.empty());
            EXPECT_GT(level.spawnPoints.count(), 0u);
        } else if (kCreditsAfterDialog.count(index)) {
            ASSERT_GT(level.dialogTriggers.count(), 0u);
            for (const EntryPointRecord& e : level.entryPoints)
                EXPECT_TRUE(
                    LevelWalk(level, e.x, e.z, 0.4f).reaches(level.dialogTriggers[0].x, level.dialogTriggers[0].z))
                    << e.name;
        } else {
            ASSERT_GT(level.transitions.count(), 0u);
            for (const EntryPointRecord& e : level.entryPoints) {
                const LevelWalk walk(level, e.x, e.z, 0.4f);
                for (const TransitionRecord& t : level.transitions) EXPECT_TRUE(walk.reaches(t.x, t.z)) << e.name;
                for (const ItemRecord* k : keys) EXPECT_TRUE(walk.reaches(k->x, k->z)) << e.name;
            }
        }
        // The player arrives clear of every box, and no door, pickup, book, note or shop lies
        // inside a wall.
        for (const EntryPointRecord& e : level.entryPoints) EXPECT_FALSE(blockedAt(level, e.x, e.z, 0.4f)) << e.name;
        for (const TransitionRecord& t : level.transitions) EXPECT_FALSE(blockedAt(level, t.x, t.z, 0)) << t.scriptPath;
        for (const ItemRecord& i : level.items) EXPECT_FALSE(blockedAt(level, i.x, i.z, 0)) << "item " << i.id;
        for (const DialogTriggerRecord& d : level.dialogTriggers) EXPECT_FALSE(blockedAt(level, d.x, d.z, 0));
        for (const MessageTriggerRecord& m : level.messageTriggers) EXPECT_FALSE(blockedAt(level, m.x, m.z, 0));
        for (const ShopRecord& p : level.shops) EXPECT_FALSE(blockedAt(level, p.x, p.z, 0));
        // Everything to pick up and every spawn point to break lies within the walk (except in
        // the scene where the player cannot move).
        if (kNextAfterDeath.count(index)) continue;
        const LevelWalk walk(level, level.entryPoints[0].x, level.entryPoints[0].z, 0.4f);
        for (const ItemRecord& i : level.items)
            EXPECT_TRUE(walk.reaches(i.x, i.z)) << "item " << i.id << " at " << i.x << ", " << i.z;
        for (const SpawnPointRecord& s : level.spawnPoints)
            EXPECT_TRUE(walk.reaches(s.x, s.z)) << s.scriptPath << " at " << s.x << ", " << s.z;
    }
}

TEST_F(DemoContexts, TransitionsArriveAtNamedEntriesAndTheAdventureRunsToTheDawn) {
    std::map<int, int> next;
    for (const auto& [index, level] : levels) {
        for (const TransitionRecord& t : level.transitions) {
            SCOPED_TRACE(t.scriptPath);
            const Transition to = runTransition(t.scriptPath);
            // The winter levels still to be built fall back to the title level for now.
            if (isWinter(to.next) && !levels.count(to.next)) continue;
            ASSERT_TRUE(levels.count(to.next)) << to.next;
            EXPECT_TRUE(hasEntry(levels[to.next], to.entry)) << to.next << " has no entry " << to.entry;
            EXPECT_TRUE(!next.count(index) || next[index] == to.next) << "the doors of " << index << " disagree";
            next[index] = to.next;
        }
    }
    for (const auto& [from, to] : kNextAfterDeath) next[from] = to;
    std::vector<int> chain = {10};
    while (next.count(chain.back()) && chain.size() < 20) chain.push_back(next[chain.back()]);
    EXPECT_EQ(chain, (std::vector<int>{10, 11, 12, 13, 33, 34, 43}));

    // In the scene the shadow of Lucas, unharmed there, ends it; in the keep he is the boss
    // whose fall opens the gate, so the keep has no key.
    EXPECT_TRUE(holdsCharacter(levels[33], "shadowlucas"));
    EXPECT_TRUE(holdsCharacter(levels[34], "shadowlucas"));
    for (const ItemRecord& i : levels[34].items) EXPECT_GE(i.id, 0);
}

TEST_F(DemoContexts, TheArenasGrowTighterAndBusier) {
    struct Pressure {
        float side = 0;
        int alive = 0;
        int graves = 0;
        int fastest = 1 << 30;
    };
    std::vector<Pressure> arenas;
    for (int index = 2; index <= 6; ++index) {
        const LevelData& level = levels[index];
        Pressure p;
        float lo = 1e9f, hi = -1e9f;
        for (const CollisionRecord& c : level.collisions) {
            if (c.name != "wall") continue;
            lo = std::min(lo, c.centreX);
            hi = std::max(hi, c.centreX);
        }
        p.side = hi - lo;
        for (const SpawnPointRecord& s : level.spawnPoints) {
            p.alive += s.maxAlive;
            ++p.graves;
            p.fastest = std::min(p.fastest, s.interval);
        }
        arenas.push_back(p);
    }
    for (size_t i = 1; i < arenas.size(); ++i) {
        SCOPED_TRACE(i + 2);
        EXPECT_LT(arenas[i].side, arenas[i - 1].side);
        EXPECT_GT(arenas[i].alive, arenas[i - 1].alive);
        EXPECT_GE(arenas[i].graves, arenas[i - 1].graves);
        EXPECT_LT(arenas[i].fastest, arenas[i - 1].fastest);
    }
}

TEST_F(DemoContexts, EveryPickupAndBreakableKindAppears) {
    std::set<int> pickups, breakables;
    int shops = 0, dialogs = 0, messages = 0;
    for (const auto& [index, level] : levels) {
        if (isWinter(index)) continue;
        for (const ItemRecord& i : level.items) pickups.insert(i.id);
        for (const LevelObjectRecord& o : level.objects)
            if (!o.spritePath.empty()) breakables.insert(static_cast<int>(o.kind));
        shops += static_cast<int>(level.shops.count());
        dialogs += static_cast<int>(level.dialogTriggers.count());
        messages += static_cast<int>(level.messageTriggers.count());
    }
    // Every weapon (0 crossbow bolts, 7 grenade launcher, 8 machine gun, 9 coil gun, 17 ice
    // gun, 18 flame thrower), the specials (14 to 16), money, the potion, the modifiers and
    // the level-exit key.
    EXPECT_EQ(pickups, (std::set<int>{-1, 0, 1, 2, 3, 4, 6, 7, 8, 9, 14, 15, 16, 17, 18}));
    EXPECT_EQ(breakables, (std::set<int>{9, 10, 11, 15, 16}));
    EXPECT_GT(shops, 0);
    EXPECT_GT(dialogs, 0);
    EXPECT_GT(messages, 0);
}

TEST_F(DemoContexts, TheAchievementScriptCountsOnlyWhatALevelHolds) {
    // onObjectDestruction kinds 0 to 3: gravestones, banners, bookcases, ice statues.
    const u32 objectKinds[] = {10, 11, 9, 15};
    s32 allGraves = 0, allBanners = 0, allBooks = 0;
    for (const auto& [index, level] : levels) {
        for (int kind = 0; kind < 4; ++kind) {
            bool holds = false;
            for (const LevelObjectRecord& o : level.objects) holds = holds || o.kind == objectKinds[kind];
            iLua_DV_Achievement script;
            script.open();
            ASSERT_EQ(script.loadFile(script.state(), "game/data/luascripts/achievements.lua"), 0);
            s32 graves = 0, banners = 0, books = 0;
            script.onObjectDestruction(contexts[index].mapPath, kind, graves, banners, books);
            if (!holds) {
                EXPECT_EQ(graves | banners | books, 0) << contexts[index].mapPath << " kind " << kind;
            }
            allGraves |= graves;
            allBanners |= banners;
            allBooks |= books;
        }
    }
    // "Desecrator" at 7; "Defacer" at 15 and "Shatter Star" at 511 of the shared mask, and
    // "Vandal" at 511, take two winter levels more (bits 128 and 256).
    EXPECT_EQ(allGraves, 7);
    EXPECT_EQ(allBooks & 127, 127);
    EXPECT_EQ(allBanners & 127, 127);
}

TEST_F(DemoLevels, TheYardsMoneyAndShopLieOnTheWalkFromItsEntry) {
    const LevelData level = read("game/data/levels/yard.level");
    const EntryPointRecord& start = level.entryPoints[0];
    ASSERT_EQ(start.name, "start");
    // The walk runs along x = z from the entry (the "down" key's direction).
    auto offLine = [&](float x, float z) { return std::fabs((x - start.x) - (z - start.z)) / std::sqrt(2.0f); };
    int money = 0;
    for (const ItemRecord& i : level.items)
        if (i.id == 1 && offLine(i.x, i.z) < 0.3f) ++money;
    EXPECT_GE(money, 2);
    ASSERT_EQ(level.shops.count(), 1u);
    EXPECT_LT(offLine(level.shops[0].x, level.shops[0].z) * 75.0f, std::sqrt(float(level.shops[0].squaredRadius)));
    for (const ItemRecord& i : level.items) {
        if (i.id < 0) {
            EXPECT_LT(offLine(i.x, i.z), 0.3f);
        }
    }
    EXPECT_LT(offLine(level.transitions[0].x, level.transitions[0].z), 0.3f);
}

TEST_F(DemoLevels, BloodDecalSheetHasEightCells) {
    u32 size = 0;
    u8* bytes = readArchiveFile(std::string(qor::kBloodDecalImage) + ".png", size);
    ASSERT_NE(bytes, nullptr);
    DecodedPng png = decodePngRgba(std::vector<u8>(bytes, bytes + size));
    delete[] bytes;
    ASSERT_EQ(png.width, 256u);
    ASSERT_EQ(png.height, 128u);
    for (int cell = 0; cell < 8; ++cell) {
        const int x0 = (cell % 4) * 64, y0 = (cell / 4) * 64;
        int drawn = 0;
        for (int y = y0; y < y0 + 64; ++y)
            for (int x = x0; x < x0 + 64; ++x) drawn += png.pixel(x, y)[3] > 0;
        EXPECT_GT(drawn, 300) << cell;
        EXPECT_LT(drawn, 64 * 64) << cell;
    }
}
