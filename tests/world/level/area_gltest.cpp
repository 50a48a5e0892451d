// The level build's phase 0 and the ground passes with GL: in the campaign the Fence is
// baked into the atlas (read back from the off-screen texture) and drawn by the top pass as
// one merged mesh; the base and overlay passes draw their own meshes; in survival nothing is
// merged and the top pass still draws the Fence, which has the overlay flag only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/gl_entry.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/static_geometry.h"
#include "engine/render/texture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/png_writer.h"
#include "world/entity/entity_registery.h"
#include "world/level/area.h"

namespace {

std::vector<u8> solidPng(u32 w, u32 h, u8 r, u8 g, u8 b) {
    std::vector<u8> pixels;
    for (u32 i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    return encodeRgbaPng(w, h, pixels);
}

// A quad from (x0, z0) to (x1, z1) at height y (upright when `upright`), texture corners only.
LevelMeshRecord quad(const char* image, u32 flags, float x0, float z0, float x1, float z1, bool upright) {
    LevelMeshRecord r;
    r.name = image;
    r.flags = flags;
    r.vertices.allocate(4);
    if (upright) {
        r.vertices[0] = {x0, 0, z0, 0, 1, 0xFFFFFF};
        r.vertices[1] = {x1, 0, z1, 1, 1, 0xFFFFFF};
        r.vertices[2] = {x1, 1, z1, 1, 0, 0xFFFFFF};
        r.vertices[3] = {x0, 1, z0, 0, 0, 0xFFFFFF};
    } else {
        r.vertices[0] = {x0, 0, z0, 0, 0, 0xFFFFFF};
        r.vertices[1] = {x1, 0, z0, 1, 0, 0xFFFFFF};
        r.vertices[2] = {x1, 0, z1, 1, 1, 0xFFFFFF};
        r.vertices[3] = {x0, 0, z1, 0, 1, 0xFFFFFF};
    }
    r.triangles.allocate(2);
    r.triangles[0] = LevelTriangle{{0, 1, 2}};
    r.triangles[1] = LevelTriangle{{0, 2, 3}};
    return r;
}

LevelData bakedLevel() {
    LevelData level;
    level.meshes.allocate(3);
    level.meshes[0] = quad("tests/floor", 0, 1, 1, 9, 9, false);
    level.meshes[1] = quad("tests/moss", 1, 3, 3, 4, 4, false);
    // A Fence without the blend flag: an overlay only, which no pass but the top one draws.
    level.meshes[2] = quad("tests/Fence_red", 0, 2, 6, 6, 6, true);
    return level;
}

class AreaGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        platform::loadFramebufferEntryPoints();
        ASSERT_TRUE(platform::hasFramebufferEntryPoints());
        if (offscreenFramebuffer == 0) createOffscreenTarget();
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        archive.add("tests/floor.png", solidPng(64, 64, 0, 255, 0));
        archive.add("tests/moss.png", solidPng(64, 64, 0, 0, 255));
        archive.add("tests/Fence_red.png", solidPng(128, 128, 255, 0, 0));
        archive.write();
        EntityRegistery::initGrid();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        area.reset();
        spriteBatch = nullptr;
        purgeUnreferencedTextures();
    }
    testgl::Pixel atlasPixel(int x, int y) {
        std::vector<u8> bytes(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
        glBindTexture(GL_TEXTURE_2D, offscreenTexture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        const size_t at = (static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    Area& built(int mode) {
        AreaBuildSettings s;
        s.mode = mode;
        area = std::make_unique<Area>(bakedLevel(), s);
        area->build(false, 0);
        return *area;
    }
    static u64 drawsOf(void (Area::*pass)(), Area& a) {
        const u64 before = StaticGeometry::drawCallCount();
        (a.*pass)();
        return StaticGeometry::drawCallCount() - before;
    }

    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<Area> area;
};

} // namespace

TEST_F(AreaGl, CampaignBakesTheFenceIntoTheAtlasAndDrawsItMerged) {
    Area& a = built(0);
    ASSERT_EQ(a.meshes.size(), 3u);
    EXPECT_NE(a.meshes[0], nullptr);
    EXPECT_NE(a.meshes[1], nullptr);
    EXPECT_EQ(a.meshes[2], nullptr); // merged
    ASSERT_NE(a.mergedMesh, nullptr);
    EXPECT_EQ(a.mergedMesh->vertexCount_, 4);
    EXPECT_EQ(a.mergedMesh->glTexture_, offscreenTexture);
    const testgl::Pixel p = atlasPixel(64, 64);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.a, 255);
    EXPECT_EQ(atlasPixel(600, 600).a, 0); // the rest of the atlas stays clear
    EXPECT_EQ(drawsOf(&Area::drawBaseMeshes, a), 1u);
    EXPECT_EQ(drawsOf(&Area::drawOverlayMeshes, a), 1u);
    EXPECT_EQ(drawsOf(&Area::drawTopMeshes, a), 1u); // one draw for every merged overlay
}

TEST_F(AreaGl, SurvivalMergesNothingAndTheTopPassStillDrawsTheFence) {
    Area& a = built(1);
    ASSERT_NE(a.meshes[2], nullptr);
    EXPECT_EQ(a.meshes[2]->atlasPlaced_, 0);
    EXPECT_EQ(a.mergedMesh->vertexCount_, 0);
    EXPECT_EQ(drawsOf(&Area::drawBaseMeshes, a), 1u);
    EXPECT_EQ(drawsOf(&Area::drawOverlayMeshes, a), 1u);
    EXPECT_EQ(drawsOf(&Area::drawTopMeshes, a), 1u);
}
