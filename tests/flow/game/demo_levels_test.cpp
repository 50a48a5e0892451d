// The demo's levels as the build packed them: contexts.lua maps the survival arena, the two
// adventure levels and the winter level to their files; each level reads, has its entry
// points, names only members the archive holds, and (except the arena) its level-exit key can
// be reached from its entry over the collision boxes; the yard puts money and the shop on the
// straight walk from its entry; and the blood decal sheet has its eight cells.
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "flow/game/context_container.h"
#include "flow/game/game_context.h"
#include "script/ilua_dv_context.h"
#include "tests/support/png_decode.h"
#include "world/level/level_file.h"

namespace {

class DemoLevels : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
    static bool has(const std::string& name) {
        u32 size = 0;
        u8* bytes = readArchiveFile(name, size);
        delete[] bytes;
        return bytes != nullptr && size > 0;
    }
    static LevelData read(const std::string& path) {
        LevelData level;
        FS::ReaderFile reader(path.c_str());
        LevelFile::read(reader, level);
        return level;
    }
};

// Whether a walker of half-size `r` (level units) gets from `from` to `to` over a 0.1-unit
// grid, blocked by every collision box (optional layers included, as on a visit that shows
// them all).
bool reachable(const LevelData& level, float fx, float fz, float tx, float tz, float r) {
    constexpr float kStep = 0.1f;
    constexpr int kSide = 300;
    auto blocked = [&](float x, float z) {
        for (const CollisionRecord& c : level.collisions)
            if (std::fabs(x - c.centreX) < c.width / 2 + r && std::fabs(z - c.centreZ) < c.depth / 2 + r) return true;
        return false;
    };
    auto cell = [](float v) { return static_cast<int>(std::lround(v / kStep)); };
    std::vector<char> seen(kSide * kSide, 0);
    std::queue<std::pair<int, int>> open;
    open.push({cell(fx), cell(fz)});
    seen[static_cast<size_t>(cell(fz) * kSide + cell(fx))] = 1;
    while (!open.empty()) {
        auto [x, z] = open.front();
        open.pop();
        if (std::abs(x - cell(tx)) <= 2 && std::abs(z - cell(tz)) <= 2) return true;
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, nz = z + dz;
            if (nx < 0 || nz < 0 || nx >= kSide || nz >= kSide) continue;
            char& s = seen[static_cast<size_t>(nz * kSide + nx)];
            if (s || blocked(static_cast<float>(nx) * kStep, static_cast<float>(nz) * kStep)) continue;
            s = 1;
            open.push({nx, nz});
        }
    }
    return false;
}

} // namespace

TEST_F(DemoLevels, ContextsMapTheirLevels) {
    iLua_DV_Context script;
    script.open();
    ASSERT_EQ(script.loadFile(script.state(), "game/data/luascripts/contexts.lua"), 0);
    const struct {
        int index;
        const char* map;
    } cases[] = {{2, "arena"}, {10, "yard"}, {11, "crypt"}, {101, "pass"}};
    for (const auto& c : cases) {
        ContextContainer container;
        ASSERT_TRUE(script.setupTransition(c.index, container)) << c.index;
        EXPECT_EQ(container.mapPath, std::string("game/data/levels/") + c.map + ".level") << c.index;
        EXPECT_TRUE(has(container.mapPath)) << c.index;
        EXPECT_TRUE(has(container.mapDropRatePath)) << c.index;
    }
}

TEST_F(DemoLevels, EveryLevelReadsAndNamesOnlyWhatThePackHolds) {
    for (const char* name : {"arena", "yard", "crypt", "pass"}) {
        SCOPED_TRACE(name);
        const LevelData level = read(std::string("game/data/levels/") + name + ".level");
        ASSERT_GT(level.entryPoints.count(), 0u);
        EXPECT_GT(level.meshes.count(), 4u);
        EXPECT_GT(level.spawnPoints.count(), 0u);
        EXPECT_GT(level.shops.count(), 0u);
        EXPECT_GT(level.decorations.count(), 0u);
        EXPECT_GT(level.effects.count(), 0u);
        bool fence = false, overlay = false, layer = false, floorBox = false;
        for (const LevelMeshRecord& m : level.meshes) {
            EXPECT_TRUE(has(m.name + ".png")) << m.name;
            fence = fence || m.name.find("Fence") != std::string::npos || m.name.find("fence") != std::string::npos;
            overlay = overlay || m.flags != 0;
            layer = layer || m.layerLists.count() > 0;
        }
        for (const CollisionRecord& c : level.collisions) floorBox = floorBox || c.name == "FLOOR";
        EXPECT_TRUE(fence && overlay && layer && floorBox);
        std::set<u32> kinds;
        for (const LevelObjectRecord& o : level.objects) {
            kinds.insert(o.kind);
            if (!o.spritePath.empty()) {
                EXPECT_TRUE(has(o.spritePath)) << o.spritePath;
            }
        }
        EXPECT_TRUE(kinds.count(10) || kinds.count(11) || kinds.count(15)); // something to break
        for (const TransitionRecord& t : level.transitions) {
            EXPECT_TRUE(has(t.scriptPath)) << t.scriptPath;
            EXPECT_TRUE(has(t.spritePath)) << t.spritePath;
        }
        for (const SpawnPointRecord& s : level.spawnPoints) {
            EXPECT_TRUE(has(s.scriptPath)) << s.scriptPath;
            EXPECT_TRUE(has(s.name)) << s.name;
        }
        for (const DecorationRecord& d : level.decorations) EXPECT_TRUE(has(d.animationPath)) << d.animationPath;
        for (const EffectRecord& e : level.effects) {
            EXPECT_TRUE(has(e.particlePath)) << e.particlePath;
            EXPECT_TRUE(has(e.texturePath + ".png")) << e.texturePath;
        }
        std::string music = level.trailer.musicName;
        EXPECT_TRUE(has(music)) << music;
    }
}

TEST_F(DemoLevels, ExitsAreReachableFromTheEntries) {
    for (const char* name : {"yard", "crypt", "pass"}) {
        SCOPED_TRACE(name);
        const LevelData level = read(std::string("game/data/levels/") + name + ".level");
        const ItemRecord* exit = nullptr;
        for (const ItemRecord& i : level.items)
            if (i.id < 0) exit = &i;
        ASSERT_NE(exit, nullptr);
        ASSERT_EQ(level.transitions.count(), 1u);
        for (const EntryPointRecord& e : level.entryPoints) {
            EXPECT_TRUE(reachable(level, e.x, e.z, exit->x, exit->z, 0.4f)) << e.name;
            EXPECT_TRUE(reachable(level, e.x, e.z, level.transitions[0].x, level.transitions[0].z, 0.4f)) << e.name;
        }
    }
    // The yard's gate leads to the crypt's "from_yard" entry.
    const LevelData crypt = read("game/data/levels/crypt.level");
    bool fromYard = false;
    for (const EntryPointRecord& e : crypt.entryPoints) fromYard = fromYard || e.name == "from_yard";
    EXPECT_TRUE(fromYard);
    // The winter level snows.
    EXPECT_EQ(read("game/data/levels/pass.level").trailer.snow, 1u);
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
