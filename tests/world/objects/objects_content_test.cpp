// The level objects' content in the packed data.bin: the items animation with one
// composition per pickup id, the pickup sparkle played once, the props' stage compositions,
// the exit door's two, the dialog book's k and k + 8, the spawn points' compositions for
// every set-up of their scripts (the werewolf den's collapse played once before its rubble),
// the help pictures, the sounds and the level's use of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/anim_file.h"
#include "engine/render/png_image.h"
#include "script/ilua_dv_spawn_point.h"
#include "tests/support/packed_archive_test.h"
#include "world/level/level_file.h"
#include "world/objects/pickup_id.h"
#include "world/objects/spawn_point.h"

namespace {

const std::string kXml = "game/data/compress/xml_bin/";

class ObjectsContent : public PackedArchiveTest {
protected:
    /// The file has `count` compositions, each looping or played once as `once` says, and
    /// its images are packed.
    static AnimFile expectAnimation(const std::string& name, u32 count, bool (*once)(u32) = nullptr) {
        const AnimFile f = anim(kXml + name + ".bin");
        EXPECT_EQ(f.compositions.count(), count) << name;
        for (u32 i = 0; i < f.sources.count(); ++i) expectImage(f.sources[i].name + ".png");
        for (u32 c = 0; c < f.compositions.count(); ++c)
            EXPECT_EQ(f.compositions[c].loop < 0, once ? once(c) : false) << name << " " << c;
        return f;
    }
    /// The composition the script's set-up gives at `percent`.
    static int setupComposition(const char* script, int percent) {
        iLua_DV_SpawnPoint s;
        s.open();
        EXPECT_EQ(s.loadFile(s.state(), script), 0) << script;
        float scratch = 0, a = 0, b = 0, c = 0, d = 0;
        EXPECT_TRUE(s.setupSpawnPoint(percent, scratch, a, b, c, d)) << script;
        return s.spawnValue_;
    }
};

} // namespace

TEST_F(ObjectsContent, ItemsPickupPropsDoorAndDialog) {
    expectAnimation("items", kPickupLast + 1);
    expectAnimation("pickup", 1, [](u32) { return true; });
    for (const char* prop : {"gravestone", "banner", "bookcase", "icestatue", "ice_block"}) expectAnimation(prop, 3);
    expectAnimation("exit_door", 2);
    // Compositions k (0 to 7) wait open; k + 8 close, once.
    expectAnimation("book", 16, [](u32 c) { return c >= 8; });
}

TEST_F(ObjectsContent, SpawnPointsHaveACompositionForEverySetUp) {
    const AnimFile grave = expectAnimation("grave_spawn", 2);
    for (int percent : {100, 40})
        EXPECT_LT(setupComposition("game/data/luascripts/demo_spawnpoint.lua", percent),
                  static_cast<int>(grave.compositions.count()));

    // The den: 3 is its collapse, played once, and 4 the rubble its last set-up shows.
    const AnimFile den = expectAnimation("werewolf_den", 5, [](u32 c) { return c == 3; });
    EXPECT_EQ(setupComposition(kAlternateSpawnScript, 100), 1);
    EXPECT_EQ(setupComposition(kAlternateSpawnScript, 40), 2);
    EXPECT_EQ(setupComposition(kAlternateSpawnScript, 0), 4);
    iLua_DV_SpawnPoint s;
    s.open();
    ASSERT_EQ(s.loadFile(s.state(), kAlternateSpawnScript), 0);
    EXPECT_TRUE(s.spawnChange(10, 0)); // its fall asks for the rubble's set-up
}

TEST_F(ObjectsContent, HelpPicturesAndSounds) {
    for (int id = kPickupLevelExit; id <= kPickupLast; ++id) {
        const PickupInfo* info = pickupInfo(id);
        ASSERT_NE(info, nullptr);
        if (info->helpPicture) expectImage(info->helpPicture);
        if (!info->sound) continue;
        u32 size = 0;
        auto data = member(info->sound, size);
        EXPECT_TRUE(data && isPlayableWav(data.get(), size)) << info->sound;
    }
    for (const char* sound : {kSpawnKillSound, "game/data/audio/sounds/door_open.wav"}) {
        u32 size = 0;
        auto data = member(sound, size);
        EXPECT_TRUE(data && isPlayableWav(data.get(), size)) << sound;
    }
}

TEST_F(ObjectsContent, TheDemoLevelsObjectsUseThem) {
    LevelData level;
    FS::ReaderFile reader("game/data/levels/demo.level");
    LevelFile::read(reader, level);
    bool den = false;
    for (u32 i = 0; i < level.spawnPoints.count(); ++i) {
        const SpawnPointRecord& r = level.spawnPoints[i];
        EXPECT_EQ(anim(r.name).compositions.count() > 0, true) << r.name;
        den = den || r.scriptPath == kAlternateSpawnScript;
    }
    EXPECT_TRUE(den);
    for (u32 i = 0; i < level.objects.count(); ++i) {
        if (!level.objects[i].spritePath.empty()) {
            EXPECT_GT(anim(level.objects[i].spritePath).compositions.count(), 0u) << level.objects[i].spritePath;
        }
    }
    for (u32 i = 0; i < level.dialogTriggers.count(); ++i)
        EXPECT_GE(anim(level.dialogTriggers[i].spritePath).compositions.count(),
                  static_cast<u32>(level.dialogTriggers[i].frameSet + 9));
}
