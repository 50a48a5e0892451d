// The player's content in the packed data.bin: sixteen facing compositions in every
// character and gun file, the guns' layer 0 keyed at the muzzle, deaths and shots that play
// once, the specials' rings with one radius key per frame on layer 10, and the particles,
// images and sounds the player and its specials load.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/anim_file.h"
#include "engine/render/png_image.h"
#include "tests/support/packed_archive_test.h"
#include "world/combat/blast_ring.h"

namespace {

const std::string kXml = "game/data/compress/xml_bin/";

class PlayerContent : public PackedArchiveTest {
protected:
    // Sources are named without an extension, so .png is added to get the member name of each
    // image the animation draws from.
    static void expectSourcesPacked(const AnimFile& f) {
        for (u32 i = 0; i < f.sources.count(); ++i) expectImage(f.sources[i].name + ".png");
    }
};

TEST_F(PlayerContent, CharacterAndGunFilesFaceSixteenWays) {
    for (const char* character : {"mainchar", "mariewinter"}) {
        for (const char* part : {"_walk_lower", "_walk_upper_heavypose", "_walk_upper_riflepose", "_death"}) {
            const std::string path = kXml + character + part + ".bin";
            const AnimFile f = anim(path);
            // EXPECT is enough here because the loop below runs to the real count. The gun files
            // use ASSERT instead, since their loop and the facings compared after it index up to a
            // fixed 16.
            EXPECT_EQ(f.compositions.count(), 16u) << path;
            expectSourcesPacked(f);
            const bool death = std::string(part) == "_death";
            // A negative loop means the composition plays once. Only the deaths may have it; the
            // walks must repeat.
            for (u32 c = 0; c < f.compositions.count(); ++c)
                EXPECT_EQ(f.compositions[c].loop < 0, death) << path << " " << c;
        }
    }
    for (const char* gun : {"crossbow", "machinegun", "coilgun", "launcher", "flamethrower", "icegun"}) {
        for (const char* kind : {"_fire", "_idle"}) {
            const std::string path = kXml + gun + kind + ".bin";
            const AnimFile f = anim(path);
            ASSERT_EQ(f.compositions.count(), 16u) << path;
            expectSourcesPacked(f);
            const bool fire = std::string(kind) == "_fire";
            for (u32 c = 0; c < 16; ++c) {
                const AnimComposition& comp = f.compositions[c];
                EXPECT_EQ(comp.loop < 0, fire) << path;
                ASSERT_GE(comp.layers.count(), 1u) << path;
                // One key per frame lets a frame number be used directly as the index of the
                // muzzle's key.
                EXPECT_EQ(comp.layers[0].keys.count(), static_cast<u32>(comp.frameCount())) << path;
            }
            // Layer 0 is the gun keyed at its muzzle, which swings round with the facing:
            // facing +X and facing -X put it on opposite sides of the body.
            const AnimKeyframe& east = f.compositions[0].layers[0].keys[0];
            const AnimKeyframe& west = f.compositions[8].layers[0].keys[0];
            const float dx = east.x - west.x, dy = east.y - west.y;
            // Both sides are squared to avoid a root: the two muzzles must be more than 60 apart.
            // With dx 61 and dy 0 the test is 3721 > 3600.
            EXPECT_GT(dx * dx + dy * dy, 60.0f * 60.0f) << path;
        }
    }
}

TEST_F(PlayerContent, SpecialRingsKeyTheirReachOnLayerTen) {
    for (const char* name : {"explosions_ring", "explosions_special_skullcap"}) {
        const AnimFile f = anim(kXml + name + ".bin");
        ASSERT_GE(f.compositions.count(), 1u) << name;
        const AnimComposition& c = f.compositions[0];
        EXPECT_LT(c.loop, 0) << name;
        // The count must be greater than the layer's index, not equal to it: layer 10 exists only
        // when there are at least 11 layers. ASSERT stops before the lookup below.
        ASSERT_GT(c.layers.count(), static_cast<u32>(kRingRadiusLayer)) << name;
        const AnimLayer& reach = c.layers[kRingRadiusLayer];
        ASSERT_EQ(reach.keys.count(), static_cast<u32>(c.frameCount())) << name;
        // ringRadius takes the keys as a vector, so the layer's own array is copied once, ahead of
        // the loop.
        const std::vector<AnimKeyframe> keys(reach.keys.begin(), reach.keys.end());
        // The radius has to grow strictly from each frame to the next, starting with frame 1
        // against frame 0. Two equal neighbours fail, so the ring may not pause on its way to 100
        // at the last frame.
        for (int frame = 1; frame < c.frameCount(); ++frame)
            EXPECT_GT(ringRadius(keys, frame), ringRadius(keys, frame - 1)) << name << " " << frame;
        EXPECT_FLOAT_EQ(ringRadius(keys, c.frameCount() - 1), 100.0f) << name;
        expectSourcesPacked(f);
    }
    // The plain blast has one composition that plays once. It is not held to the radius keys that
    // the two rings carry.
    const AnimFile blast = anim(kXml + "explosions.bin");
    ASSERT_EQ(blast.compositions.count(), 1u);
    EXPECT_LT(blast.compositions[0].loop, 0);
    expectSourcesPacked(blast);
}

TEST_F(PlayerContent, ParticlesImagesAndSoundsArePacked) {
    struct Effect {
        const char* name;
        bool endless;
    };
    for (const Effect& e : {Effect{"icyfeet", true}, Effect{"on_fire", true}, Effect{"lightning", false}}) {
        const std::string path = std::string("game/data/particles/") + e.name + ".psi";
        u32 size = 0;
        auto data = member(path, size);
        // The size is checked before the raw read below: 128 bytes is the fixed part of a
        // definition, so the four bytes at offset 8 are sure to be there.
        ASSERT_TRUE(data && size >= 128) << path;
        float lifetime = 0;
        // The lifetime is copied out of the bytes, since the buffer need not be aligned for a
        // float. As in the demo definitions, -1 means endless.
        std::memcpy(&lifetime, data.get() + 8, sizeof lifetime);
        EXPECT_EQ(lifetime == -1.0f, e.endless) << path;
    }
    expectImage("game/data/images/effects/lightning/lightning.png");
    for (const char* icon : {"bottomfeeder", "deadeyebronze", "deadeyeplatnum", "silverbulletgold", "walkinpark",
                             "shatterstar", "paranormal"})
        expectImage(std::string("game/data/images/achievements/achievement_") + icon + ".png");
    for (const char* sound : {"SW_clod", "SW_mind", "SW_glove", "achievement_01"}) {
        const std::string path = std::string("game/data/audio/sounds/") + sound + ".wav";
        u32 size = 0;
        auto data = member(path, size);
        // ASSERT keeps a missing member from reaching the format check, which would get a null
        // buffer.
        ASSERT_NE(data, nullptr) << path;
        EXPECT_TRUE(isPlayableWav(data.get(), size)) << path;
    }
}

} // namespace
