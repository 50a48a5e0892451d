// The enemies' data as the build packed it into data.bin: what the enemy code reads by
// number (eight rows per animation, deaths that play once with a half-way frame, attacks
// that last past their scripted attack frame, the muzzle layer, the golem's split and
// spikes), the figures facing the way their row walks on the screen and standing where the
// enemy is, the effects, every sound the enemies play, and every type outside the winter's
// ice met in a level of the adventure or of survival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "engine/render/iso_view.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/demo_contexts.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/combat/enemy_type.h"
#include "world/particles/particle_system.h"

namespace {

const std::string kAnims = "game/data/compress/xml_bin/";

// The packed animation `path`; false when it is missing or damaged.
bool readAnim(const std::string& path, AnimFile& file) {
    u32 size = 0;
    u8* bytes = readArchiveFile(path, size);
    if (!bytes) return false;
    bool ok = true;
    try {
        FS::ReaderBuffer reader(bytes, size, true);
        AnimFile::read(reader, file);
    } catch (...) {
        ok = false;
    }
    delete[] bytes;
    return ok;
}

// The screen side (-1 left, 1 right, 0 neither) that row `row` walks towards: the world
// directions the enemy code gives that row, seen through the isometric camera.
int screenSideOfRow(int row) {
    float m[16];
    buildIsoViewMatrix(m);
    const vec3 reference = {-0.70710678f, 0.0f, -0.70710678f};
    int left = 0, right = 0;
    for (int degrees = 0; degrees < 360; ++degrees) {
        const float t = degreesToRadians(static_cast<float>(degrees));
        const vec3 d{std::cos(t), 0.0f, std::sin(t)};
        const float a = std::acos(std::clamp(vec3Dot(d, reference), -1.0f, 1.0f)) * 180.0f / kPi;
        if (facingRow(a, d.z > d.x) != row) continue;
        // The camera turns world directions by the inverse of the matrix, its transpose.
        const float screenX = m[0] * d.x + m[4] * d.y + m[8] * d.z;
        if (screenX > 0.2f) ++right;
        else if (screenX < -0.2f) ++left;
        else return 0;
    }
    return left && !right ? -1 : right && !left ? 1 : 0;
}

} // namespace

TEST(EnemyContent, EveryTypeHasEightRowsOfWalkAttackAndDeath) {
    iLua_DV_Context contexts;
    contexts.open();
    ASSERT_EQ(contexts.loadFile(contexts.state(), "game/data/luascripts/contexts.lua"), 0);
    for (int t = 1; t < kEnemyTypeCount; ++t) {
        const std::string type = enemyTypeNames[t];
        EnemyAttackInfo attack;
        ASSERT_TRUE(contexts.getEnemyAttackInfo(type, attack)) << type;
        for (const char* kind : {"walk", "attack", "death"}) {
            AnimFile f;
            ASSERT_TRUE(readAnim(kAnims + type + kind + ".bin", f)) << type << kind;
            ASSERT_EQ(f.compositions.count(), 8u) << type << kind;
            for (u32 row = 0; row < 8; ++row) {
                const AnimComposition& c = f.compositions[row];
                // Layer 0 is the muzzle: a key for every ranged shot to leave from.
                ASSERT_GT(c.layers.count(), 0u) << type << kind;
                EXPECT_GT(c.layers[0].keys.count(), 0u) << type << kind;
                if (std::string(kind) == "death") {
                    EXPECT_LT(c.loop, 0) << type << " death row " << row << " loops";
                    EXPECT_GE(c.frameCount(), 2) << type << " death row " << row;
                }
                if (std::string(kind) == "attack") {
                    EXPECT_LT(c.loop, 0) << type << " attack row " << row << " loops";
                    EXPECT_GT(c.frameCount(), attack.attackFrame) << type << " attack row " << row;
                    if (t == kEnemyGolem) {
                        EXPECT_GT(c.frameCount(), 20) << "the golem summons at frame 20";
                    }
                }
            }
            for (u32 s = 0; s < f.sources.count(); ++s)
                EXPECT_TRUE(archiveHas(f.sources[s].name + ".png")) << type << kind << " " << f.sources[s].name;
        }
    }
    // The golem's projectile image is its spike animation.
    EnemyAttackInfo golem;
    ASSERT_TRUE(contexts.getEnemyAttackInfo("golem", golem));
    AnimFile spike;
    EXPECT_TRUE(readAnim(golem.projectileImage, spike)) << golem.projectileImage;
    EXPECT_GT(golem.rangedValue, 0);
}

TEST(EnemyContent, FiguresFaceTheWayTheyWalkAndStandWhereTheEnemyIs) {
    for (int t = 1; t < kEnemyTypeCount; ++t) {
        const std::string type = enemyTypeNames[t];
        for (const char* kind : {"walk", "attack", "death"}) {
            AnimFile f;
            ASSERT_TRUE(readAnim(kAnims + type + kind + ".bin", f)) << type << kind;
            for (u32 row = 0; row < f.compositions.count(); ++row) {
                const AnimComposition& c = f.compositions[row];
                // The game centres the box on the enemy and measures the muzzle from
                // (100, 125): only a box centred there draws the muzzle where shots leave.
                EXPECT_EQ(c.width / 2, 100) << type << kind << " row " << row;
                EXPECT_EQ(c.height / 2, 125) << type << kind << " row " << row;
                const int side = screenSideOfRow(static_cast<int>(row));
                for (const AnimLayer& layer : c.layers) {
                    if (layer.name != "body" || side == 0 || layer.keys.empty()) continue;
                    // The sheet's figure faces right; a row that walks left mirrors it.
                    EXPECT_EQ(layer.keys[0].scaleX > 0 ? 1 : -1, side) << type << kind << " row " << row;
                    const AnimKeyframe& muzzle = c.layers[0].keys[0];
                    EXPECT_EQ(muzzle.x > 100 ? 1 : -1, side) << type << kind << " row " << row << " fires behind";
                }
            }
        }
    }
}

TEST(EnemyContent, EffectsAndSoundsAreThere) {
    for (const char* name : {"golemsplit", "freezeshatter", "fastzombiedeath"}) {
        AnimFile f;
        ASSERT_TRUE(readAnim(kAnims + name + ".bin", f)) << name;
        ASSERT_EQ(f.compositions.count(), 8u) << name;
        for (u32 row = 0; row < 8; ++row) {
            EXPECT_LT(f.compositions[row].loop, 0) << name << " row " << row << " loops";
            EXPECT_GE(f.compositions[row].frameCount(), 2) << name;
        }
    }
    for (const char* name : {"charm", "on_fire_longer"}) {
        u32 size = 0;
        u8* bytes = readArchiveFile(std::string("game/data/particles/") + name + ".psi", size);
        ASSERT_NE(bytes, nullptr) << name;
        HGE::ParticleSystemInfo info;
        ASSERT_GE(size, sizeof(info)) << name;
        std::memcpy(&info, bytes, sizeof(info));
        delete[] bytes;
        EXPECT_EQ(info.lifetime, -1.0f) << name << " is not endless";
    }
    for (const char* name : {"shadow_attack",
                             "mice_attack",
                             "ghost_attack",
                             "golem_attack",
                             "mime_death",
                             "shadow_death",
                             "ghoul_death",
                             "mice_death",
                             "vorar_death",
                             "electrozombie_death",
                             "ice_ghoul_death",
                             "ghost_death",
                             "golem_death",
                             "zombie_death2",
                             "fortunetelling_Machine_destroyed",
                             "fast_zombie_blowup",
                             "fast_zombie_run",
                             "golem_transform",
                             "SW_clod",
                             "zombie_attack",
                             "zombie_death",
                             "wolf_attack",
                             "wolf_death"})
        EXPECT_TRUE(archiveHas(std::string("game/data/audio/sounds/") + name + ".wav")) << name;
}

TEST(EnemyContent, EveryTypeButTheIceOnesIsMetOutsideTheWinter) {
    // The characters a level places itself, by their entity ids; the rest come from the spawn
    // points, whose scripts may change the type once the spawn point is half broken.
    const char* const placed[] = {nullptr, nullptr, "zombie", "fortune", "vorar", "shadowlucas"};
    std::set<std::string> met;
    for (const auto& [index, context] : democontent::answeredContexts()) {
        if (democontent::isWinter(index)) continue;
        const LevelData level = democontent::readLevel(context.mapPath);
        for (const LevelObjectRecord& o : level.objects)
            if (o.kind < std::size(placed) && placed[o.kind]) met.insert(placed[o.kind]);
        for (const SpawnPointRecord& s : level.spawnPoints) {
            iLua_DV_SpawnPoint script;
            script.open();
            ASSERT_EQ(script.loadFile(script.state(), s.scriptPath.c_str()), 0) << s.scriptPath;
            for (int health : {100, 40}) {
                float a = 0, b = 0, c = 0, d = 0, e = 0;
                ASSERT_TRUE(script.setupSpawnPoint(health, a, b, c, d, e)) << s.scriptPath;
                EXPECT_NE(enemyTypeIndex(script.enemyType_), kEnemyNone) << s.scriptPath << ": " << script.enemyType_;
                met.insert(script.enemyType_);
            }
        }
    }
    const std::set<std::string> ice = {"iceghoul", "golem", "snowtrail", "icerat", "winterwolf"};
    for (int t = 1; t < kEnemyTypeCount; ++t) {
        const std::string type = enemyTypeNames[t];
        if (!ice.count(type)) {
            EXPECT_TRUE(met.count(type)) << type << " appears in no level";
        }
    }
}
