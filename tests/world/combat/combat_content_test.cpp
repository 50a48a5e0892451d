// The combat content in the packed data.bin: every projectile animation's four rows lie on
// its shot's sheet, one below the other; the explosion plays once from images that are
// packed; the beam texture and the shot sounds are there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/anim_file.h"
#include "engine/render/png_image.h"
#include "tests/support/packed_archive_test.h"

namespace {

class CombatContent : public PackedArchiveTest {};

} // namespace

// Ties two separately packed files together: the rectangles in a projectile's animation and the
// size of its image. Resizing a sheet or moving a row in only one of them fails here.
TEST_F(CombatContent, ProjectileRowsLieOnTheirSheets) {
    struct Shot {
        const char* animation;
        const char* image;
    } shots[] = {
        {"crossbow", "wpn_crossbow_bolt"}, {"coilgun", "wpn_coil_nail"},        {"bullet", "wpn_gun_bullet"},
        {"grenade", "wpn_grenade_ball"},   {"grenadenail", "wpn_grenade_nail"},
    };
    for (const Shot& s : shots) {
        const std::string path = std::string("game/data/compress/xml_bin/weapon_projectiles_") + s.animation + ".bin";
        const AnimFile f = anim(path);
        const DecodedImage sheet = image(std::string("game/data/images/weapon_projectiles/") + s.image + ".png");
        // Indexing below needs a composition and four layers, hence ASSERT for both counts.
        ASSERT_GE(f.compositions.count(), 1u) << path;
        const AnimComposition& c = f.compositions[0];
        ASSERT_EQ(c.layers.count(), 4u) << path; // normal, acid, clone, bounce
        for (u32 row = 0; row < 4; ++row) {
            const AnimLayer& l = c.layers[row];
            EXPECT_EQ(l.source, -1) << path; // read for its rectangle, never drawn
            EXPECT_GE(l.sourceX, 0) << path;
            // Rows follow each other without gaps, in the order of the layers. With a height of 16
            // they start at 0, 16, 32 and 48.
            EXPECT_EQ(l.sourceY, static_cast<s16>(row * l.height)) << path << " row " << row;
            EXPECT_GT(l.width, 0) << path;
            EXPECT_LE(l.sourceX + l.width, sheet.width) << path;
            EXPECT_LE(l.sourceY + l.height, sheet.height) << path;
        }
        // The sheet ends with the fourth row: at a height of 16 it is exactly 64 high, with
        // nothing left below.
        EXPECT_EQ(sheet.height, 4 * c.layers[0].height) << s.image;
        EXPECT_EQ(sheet.bitsPerPixel, 32) << s.image;
    }
}

TEST_F(CombatContent, ExplosionPlaysOnceFromPackedImages) {
    const AnimFile f = anim("game/data/compress/xml_bin/explosions_big.bin");
    ASSERT_EQ(f.compositions.count(), 1u);
    // A negative loop value marks an animation that does not repeat.
    EXPECT_LT(f.compositions[0].loop, 0);
    EXPECT_GT(f.compositions[0].frameCount(), 1);
    // The decoded picture is dropped, since loading it is the point. Source names carry no
    // extension, so it is added here.
    for (u32 i = 0; i < f.sources.count(); ++i) image(f.sources[i].name + ".png");
    const DecodedImage beam = image("game/data/images/effects/lightning/icebeam.png");
    EXPECT_GT(beam.width, beam.height); // u runs along the beam
}

TEST_F(CombatContent, ShotSoundsArePlayableWavs) {
    // These names are kept by hand; a new shot sound is checked only once it is added here.
    for (const char* name : {"bullet_ricochet", "bullet_ricochet_spawn", "bullet_hit", "grenade_explode_01",
                             "pickup_gun_01", "flame_thrower", "ice_ray", "crossbow_fire_01", "coilgun_01",
                             "steam_machine_gun_01", "grenade_launcher_01"}) {
        const std::string path = std::string("game/data/audio/sounds/") + name + ".wav";
        u32 size = 0;
        auto data = member(path, size);
        // Stops at the first missing sound, because the check below reads the data. The size is
        // filled in by member().
        ASSERT_NE(data, nullptr) << path;
        EXPECT_TRUE(isPlayableWav(data.get(), size)) << path;
    }
}
