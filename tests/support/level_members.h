// A packed level against the archive it came from: every member the level names is there.
// Header-only, for the tests that read the demo's levels.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "world/level/level_file.h"

/// Expects `has` (is this member in the archive) of every picture, animation, script, menu and
/// particle definition the level names.
inline void expectLevelMembersPacked(const LevelData& level, const std::function<bool(const std::string&)>& has) {
    const std::string menus = "game/data/compress/xml_bin/";
    for (const LevelMeshRecord& m : level.meshes) EXPECT_TRUE(has(m.name + ".png")) << m.name;
    for (const LevelObjectRecord& o : level.objects) {
        if (!o.spritePath.empty()) {
            EXPECT_TRUE(has(o.spritePath)) << o.spritePath;
        }
    }
    for (const TransitionRecord& t : level.transitions) {
        EXPECT_TRUE(has(t.scriptPath)) << t.scriptPath;
        EXPECT_TRUE(has(t.spritePath)) << t.spritePath;
    }
    for (const SpawnPointRecord& s : level.spawnPoints) {
        EXPECT_TRUE(has(s.scriptPath)) << s.scriptPath;
        EXPECT_TRUE(has(s.name)) << s.name;
    }
    // A message or dialog trigger's text is the name of the menu it opens.
    for (const MessageTriggerRecord& m : level.messageTriggers) {
        EXPECT_TRUE(has(menus + m.scriptPath + ".bin")) << m.scriptPath;
        EXPECT_TRUE(has(m.picturePath + ".png")) << m.picturePath;
    }
    for (const DialogTriggerRecord& d : level.dialogTriggers) {
        EXPECT_TRUE(has(menus + d.scriptPath + ".bin")) << d.scriptPath;
        EXPECT_TRUE(has(d.spritePath)) << d.spritePath;
    }
    for (const DecorationRecord& d : level.decorations) EXPECT_TRUE(has(d.animationPath)) << d.animationPath;
    for (const EffectRecord& e : level.effects) {
        EXPECT_TRUE(has(e.particlePath)) << e.particlePath;
        EXPECT_TRUE(has(e.texturePath + ".png")) << e.texturePath;
    }
}
