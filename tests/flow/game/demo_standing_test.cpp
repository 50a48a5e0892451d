// Everything that stands in the demo's levels stands on one line of the screen, as the
// packed data.bin holds it. The game centres an animation's box on the entity's position and
// adds no offset for props, spawn points, items or enemies (the hero's own offset puts his
// (100, 125) there), so a figure's ground point is its box's centre: the props' and spawn
// points' pictures stand there on the bottom edge of their cells, the items bob just above
// it and the enemies' bodies end on it. And the game draws the characters, the items, the
// gravestones and the banners at height 30, the other props, the spawn points and the doors
// at their record's own height: those records give 30 too, or they would stand lower on the
// screen than the hero beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/demo_contexts.h"
#include "tests/support/packed_archive_test.h"
#include "world/combat/enemy_type.h"
#include "world/level/level_file.h"

namespace {

const std::string kXml = "game/data/compress/xml_bin/";

// The height at which the game places characters, items, gravestones and banners.
constexpr float kStandHeight = 30.0f;

class DemoStanding : public PackedArchiveTest {};

TEST_F(DemoStanding, PropsSpawnPointsAndItemsStandOnTheirBoxCentre) {
    const char* props[] = {"banner",    "book",      "bookcase",   "exit_door", "grave_spawn",  "gravestone",
                           "ice_block", "ice_cairn", "ice_shrine", "icestatue", "werewolf_den", "items"};
    for (const std::string name : props) {
        const AnimFile f = anim(kXml + name + ".bin");
        ASSERT_GT(f.compositions.count(), 0u) << name;
        for (u32 c = 0; c < f.compositions.count(); ++c) {
            const AnimComposition& comp = f.compositions[c];
            const float cx = static_cast<float>(comp.width / 2), cy = static_cast<float>(comp.height / 2);
            for (const AnimLayer& layer : comp.layers) {
                if (layer.source < 0 || layer.keys.count() == 0) continue;
                const AnimKeyframe& k = layer.keys[0];
                const std::string where = name + " composition " + std::to_string(c) + " layer '" + layer.name + "'";
                EXPECT_EQ(k.x, cx) << where;
                // Items bob a little over the ground; everything else stands on it.
                if (name == "items") {
                    EXPECT_TRUE(k.y <= cy && k.y >= cy - 10) << where << ": y " << k.y;
                } else {
                    EXPECT_EQ(k.y, cy) << where;
                }
                EXPECT_EQ(k.anchorY, static_cast<float>(layer.sourceY + layer.height)) << where << ": not on its feet";
            }
        }
    }
}

TEST_F(DemoStanding, EnemiesBodiesEndOnTheirBoxCentre) {
    for (int t = 1; t < kEnemyTypeCount; ++t) {
        for (const char* kind : {"walk", "attack", "death"}) {
            const std::string path = kXml + enemyTypeNames[t] + kind + ".bin";
            const AnimFile f = anim(path);
            ASSERT_GT(f.compositions.count(), 0u) << path;
            for (u32 row = 0; row < f.compositions.count(); ++row) {
                const AnimComposition& comp = f.compositions[row];
                for (const AnimLayer& layer : comp.layers) {
                    // The body's anchor is the bottom of its picture; the first frame stands still.
                    if (layer.name != "body" || layer.keys.count() == 0) continue;
                    EXPECT_EQ(layer.keys[0].y, static_cast<float>(comp.height / 2)) << path << " row " << row;
                }
            }
        }
    }
}

TEST_F(DemoStanding, ObjectsDrawnAtTheirOwnHeightStandWithTheRest) {
    const auto contexts = democontent::answeredContexts();
    ASSERT_FALSE(contexts.empty());
    for (const auto& [index, context] : contexts) {
        const LevelData level = democontent::readLevel(context.mapPath);
        const auto height = [](float y) { return y * 75.0f; };
        for (const LevelObjectRecord& o : level.objects) {
            if (o.kind == 9 || o.kind == 15 || o.kind == 16) {
                EXPECT_NEAR(height(o.y), kStandHeight, 0.01f) << context.mapPath << ": " << o.name;
            }
        }
        for (const SpawnPointRecord& s : level.spawnPoints) {
            if (!s.name.empty()) {
                EXPECT_NEAR(height(s.y), kStandHeight, 0.01f) << context.mapPath << ": " << s.name;
            }
        }
        for (const TransitionRecord& t : level.transitions) {
            if (!t.spritePath.empty()) {
                EXPECT_NEAR(height(t.y), kStandHeight, 0.01f) << context.mapPath << ": " << t.spritePath;
            }
        }
    }
}

} // namespace
