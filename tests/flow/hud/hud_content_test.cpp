// The HUD's data as the build packed it: the atlas holds a picture in every rectangle the
// widgets cut (a white radar dot, a flash that is clear in its middle), the frame animation
// takes the atlas as its first source, the special button has its four compositions (the
// two ready states looping, arrival and use once) over a second source, and the three item
// pictures are there.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/archive.h"
#include "engine/render/anim_cache.h"
#include "flow/hud/hud.h"
#include "tests/support/png_decode.h"
#include "tools/formats/anim_writer.h"

namespace {

class HudContent : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }
    static DecodedPng image(const std::string& name) {
        u32 size = 0;
        u8* bytes = readArchiveFile(name + ".png", size);
        if (!bytes) return {};
        DecodedPng png = decodePngRgba(std::vector<u8>(bytes, bytes + size));
        delete[] bytes;
        return png;
    }
    // The share of pixels of the rectangle that are not fully transparent.
    static float coverage(const DecodedPng& png, const AtlasRect& r) {
        int drawn = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) drawn += png.pixel(x, y)[3] > 0;
        return static_cast<float>(drawn) / static_cast<float>((r.right - r.left) * (r.bottom - r.top));
    }
};

} // namespace

TEST_F(HudContent, TheAtlasHoldsEveryWidgetPicture) {
    const DecodedPng atlas = image("game/data/images/hud/main/hud_atlas");
    ASSERT_EQ(atlas.width, 512u);
    ASSERT_EQ(atlas.height, 512u);
    struct Case {
        const char* name;
        AtlasRect rect;
        float least;
    };
    for (const Case& c : {Case{"stick knob", kAtlasStickKnob, 0.5f}, Case{"meter bar", kAtlasMeterBar, 0.99f},
                          Case{"pause", kAtlasPauseButton, 0.8f}, Case{"arrow", kAtlasWeaponArrow, 0.05f},
                          Case{"strips", {372, 512, 320, 512}, 0.99f}, Case{"radar dot", kAtlasRadarDot, 1.0f}})
        EXPECT_GE(coverage(atlas, c.rect), c.least) << c.name;
    for (int x = 313; x < 315; ++x)
        for (int y = 30; y < 32; ++y) EXPECT_EQ(atlas.pixel(x, y), (std::vector<u8>{255, 255, 255, 255}));
    // The flash is drawn every frame: clear in its middle, shading the edges.
    EXPECT_EQ(atlas.pixel(120, 273)[3], 0);
    EXPECT_GT(atlas.pixel(1, 194)[3], 100);
}

TEST_F(HudContent, FrameAndSpecialAnimationsAndTheItemPictures) {
    AnimCache cache;
    const std::string frame = kHudAnimationPath;
    const int f = cache.acquire(frame.c_str());
    ASSERT_GE(f, 0);
    const AnimFile& hud = *cache.file(f);
    ASSERT_GE(hud.sources.count(), 1u);
    EXPECT_EQ(hud.sources[0].name, "game/data/images/hud/main/hud_atlas");
    ASSERT_GE(hud.compositions.count(), 1u);
    EXPECT_GE(hud.compositions[0].loop, 0);
    EXPECT_EQ(animFileProblem(hud), "");
    cache.release(f, frame.c_str());

    const std::string special = kHudSpecialAnimationPath;
    const int s = cache.acquire(special.c_str());
    ASSERT_GE(s, 0);
    const AnimFile& button = *cache.file(s);
    EXPECT_EQ(animFileProblem(button), "");
    ASSERT_EQ(button.sources.count(), 2u);
    ASSERT_EQ(button.compositions.count(), 4u);
    EXPECT_GE(button.compositions[kSpecialReady].loop, 0);
    EXPECT_LT(button.compositions[kSpecialArriving].loop, 0);
    EXPECT_LT(button.compositions[kSpecialUsed].loop, 0);
    EXPECT_GE(button.compositions[kSpecialReadyPressed].loop, 0);
    for (const AnimComposition& c : button.compositions) {
        // The item layer shows the whole item picture of source 2.
        bool itemLayer = false;
        for (const AnimLayer& l : c.layers) itemLayer |= l.source == 1 && l.width == 64 && l.height == 64;
        EXPECT_TRUE(itemLayer);
    }
    cache.release(s, special.c_str());

    for (int kind = 0; kind < 3; ++kind) {
        std::string path = specialItemImage(kind);
        const DecodedPng item = image(path.substr(0, path.size() - 4));
        EXPECT_EQ(item.width, 64u) << path;
        EXPECT_EQ(item.height, 64u) << path;
    }
}
