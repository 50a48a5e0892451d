/*
 * Runs the static geometry through a real GL context and judges it by the pixels read back. Small
 * PNG images go into a test archive, meshes naming them are built during an atlas bake, and their
 * images land in the off-screen texture. The bake has a fixed order: begin, build the parts,
 * append them to a merged geometry, give that the off-screen texture, end, and only then draw to
 * the window. The atlas cells, the off-screen target and the sprite batch are globals, which the
 * fixture prepares for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <SFML/OpenGL.hpp>

#include "engine/platform/gl_entry.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/static_geometry.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/png_writer.h"

namespace {

std::vector<u8> solidPng(u32 w, u32 h, u8 r, u8 g, u8 b) {
    std::vector<u8> pixels;
    for (u32 i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    return encodeRgbaPng(w, h, pixels);
}

// A flagged "Fence" mesh (so an overlay) facing the screen: a rectangle from (x0, y0) to
// (x1, y1) in screen pixels (level units times 75), texture corners only, white.
LevelMeshRecord fence(const char* image, float x0, float y0, float x1, float y1) {
    LevelMeshRecord r;
    // The rectangle faces the screen. A set flag asks for blending, and "Fence" in the name makes
    // the mesh an overlay whatever its normal is.
    r.name = image;
    r.flags = 1;
    // The build multiplies positions by kLevelUnitScale, so dividing here makes the arguments come
    // out as screen pixels.
    const float s = 1.0f / kLevelUnitScale;
    r.vertices.allocate(4);
    // The build flips v, so the 1 stored at y0 becomes 0 in the finished vertex.
    r.vertices[0] = {x0 * s, y0 * s, 0, 0, 1, 0xFFFFFF};
    r.vertices[1] = {x1 * s, y0 * s, 0, 1, 1, 0xFFFFFF};
    r.vertices[2] = {x1 * s, y1 * s, 0, 1, 0, 0xFFFFFF};
    r.vertices[3] = {x0 * s, y1 * s, 0, 0, 0, 0xFFFFFF};
    r.triangles.allocate(2);
    r.triangles[0] = LevelTriangle{{0, 1, 2}};
    r.triangles[1] = LevelTriangle{{0, 2, 3}};
    return r;
}

// The merged record of several meshes, assembled as the level build does: vertices one after
// another, each mesh's indices moved by the vertices before it.
LevelMeshRecord mergedOf(const std::vector<const LevelMeshRecord*>& parts) {
    // The arrays are allocated once at their final size, so the totals have to be known before
    // anything is copied.
    u32 vertices = 0, triangles = 0;
    for (const LevelMeshRecord* p : parts) {
        vertices += p->vertices.count();
        triangles += p->triangles.count();
    }
    LevelMeshRecord m;
    m.vertices.allocate(vertices);
    m.triangles.allocate(triangles);
    u32 v = 0, t = 0;
    for (const LevelMeshRecord* p : parts) {
        // The base is taken before the copy moves v on. For a second mesh after a four-vertex one
        // it is 4, and the triangle {0, 1, 2} becomes {4, 5, 6}.
        const u32 base = v;
        for (const LevelVertex& x : p->vertices) m.vertices[v++] = x;
        for (const LevelTriangle& x : p->triangles)
            m.triangles[t++] = LevelTriangle{{x.index[0] + base, x.index[1] + base, x.index[2] + base}};
    }
    return m;
}

class StaticGeometryGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns to this point, so it must be checked again before
        // any GL call.
        if (IsSkipped()) return;
        platform::loadFramebufferEntryPoints();
        ASSERT_TRUE(platform::hasFramebufferEntryPoints()) << "the test's GL has GL_EXT_framebuffer_object";
        // The target is a global that outlives a test, so it is made only when there is none yet.
        if (offscreenFramebuffer == 0) createOffscreenTarget();
        ASSERT_NE(offscreenFramebuffer, 0u);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        // The two fence images are one and two atlas cells wide. The records name them without the
        // .png ending.
        archive.add("tests/Fence_red.png", solidPng(128, 128, 255, 0, 0));
        archive.add("tests/Fence_blue.png", solidPng(256, 128, 0, 0, 255));
        archive.add("tests/white.png", solidPng(4, 4, 255, 255, 255));
        archive.write();
        purgeUnreferencedTextures();
        clearAtlasCells();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        // The global is cleared while the batch still exists; the member is destroyed only after
        // TearDown.
        spriteBatch = nullptr;
        purgeUnreferencedTextures();
    }
    // The off-screen texture's pixel under atlas point (x, y), y down as in the bake.
    testgl::Pixel atlasPixel(int x, int y) {
        // The whole texture is read back to get one pixel, so the buffer needs four bytes for each
        // pixel of the atlas. Row y of the bake is row kAtlasSize - 1 - y of the texture.
        std::vector<u8> bytes(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
        glBindTexture(GL_TEXTURE_2D, offscreenTexture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        // Texture rows run bottom-up in the target.
        const size_t at = (static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
};

} // namespace

TEST_F(StaticGeometryGl, OverlaysAreBakedIntoTheAtlasAndDrawnAsOneMergedMesh) {
    const LevelMeshRecord red = fence("tests/Fence_red", 100, 100, 200, 200);
    const LevelMeshRecord blue = fence("tests/Fence_blue", 300, 100, 500, 200);

    beginAtlasBake(true);
    EXPECT_TRUE(atlasInUse);
    // Building a geometry during the bake is what places its image and rewrites its texture
    // coordinates, so both parts must be made before endAtlasBake.
    auto redGeometry = std::make_unique<StaticGeometry>(red, false);
    auto blueGeometry = std::make_unique<StaticGeometry>(blue, false);
    ASSERT_EQ(redGeometry->atlasPlaced_, 1);
    ASSERT_EQ(blueGeometry->atlasPlaced_, 1);
    const LevelMeshRecord mergedRecord = mergedOf({&red, &blue});
    StaticGeometry merged(mergedRecord, true);
    // The parts must be appended in the order given to mergedOf, because the merged indices count
    // on the red vertices coming first.
    merged.append(*redGeometry);
    merged.append(*blueGeometry);
    // Appending copied the vertices, so the merged geometry does not need its parts any more.
    redGeometry.reset();
    blueGeometry.reset();
    // A merged geometry loads no texture of its own; whoever owns it hands it the atlas.
    merged.glTexture_ = offscreenTexture;
    endAtlasBake();
    EXPECT_FALSE(atlasInUse);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    // The window's framebuffer has to be bound again, or the next frame would be drawn into the
    // atlas.
    EXPECT_EQ(bound, 0);

    // Red took cell (0, 0), blue the two cells after it; the rest is clear.
    EXPECT_EQ(atlasPixel(64, 64).r, 255);
    EXPECT_EQ(atlasPixel(64, 64).a, 255);
    // Blue covers atlas x 128 to 384, so 256 is its middle.
    EXPECT_EQ(atlasPixel(128 + 128, 64).b, 255);
    EXPECT_EQ(atlasPixel(128 + 128, 64).r, 0);
    EXPECT_EQ(atlasPixel(512, 512).a, 0);
    EXPECT_EQ(atlasPixel(64, 128 + 64).a, 0);

    testgl::beginFrame();
    // The counter is shared by all geometries and keeps running, so only the difference says
    // anything.
    const u64 before = StaticGeometry::drawCallCount();
    merged.draw();
    EXPECT_EQ(StaticGeometry::drawCallCount() - before, 1u);
    const testgl::Pixel r = testgl::readPixel(150, 150);
    const testgl::Pixel b = testgl::readPixel(400, 150);
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.b, 40);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 40);
    EXPECT_EQ(testgl::readPixel(250, 150).r, 0) << "nothing between the two meshes";
}

TEST_F(StaticGeometryGl, AtlasPlacedGeometryDrawsNothingAndASurvivalBakePlacesNothing) {
    const LevelMeshRecord red = fence("tests/Fence_red", 100, 100, 200, 200);
    // With false the bake leaves atlasInUse off, so the overlay takes no cell and keeps its own
    // texture.
    beginAtlasBake(false);
    EXPECT_FALSE(atlasInUse);
    StaticGeometry own(red, false);
    endAtlasBake();
    EXPECT_EQ(own.atlasPlaced_, 0);
    EXPECT_EQ(atlasCells[0][0], 0);

    testgl::beginFrame();
    own.draw();
    EXPECT_EQ(testgl::readPixel(150, 150).r, 255) << "drawn with its own texture";

    beginAtlasBake(true);
    StaticGeometry placed(red, false);
    endAtlasBake();
    ASSERT_EQ(placed.atlasPlaced_, 1);
    testgl::beginFrame();
    const u64 before = StaticGeometry::drawCallCount();
    placed.draw();
    // A placed geometry leaves its drawing to the merged mesh. Its own draw call would show the
    // fence a second time, so it makes none.
    EXPECT_EQ(StaticGeometry::drawCallCount(), before);
    EXPECT_EQ(testgl::readPixel(150, 150).r, 0);
}

TEST_F(StaticGeometryGl, OneDrawReachesVerticesPastSixteenBits) {
    // 70000 vertices at the origin; one triangle over vertices 65540..65542 on screen. Cut to
    // 16 bits its indices would name vertices 4..6, which sit at the origin, and draw nothing.
    LevelMeshRecord r;
    r.name = "tests/white";
    r.vertices.allocate(70000);
    // The colour is set on all vertices, while their positions keep the default origin. The white
    // texture leaves the green as it is.
    for (LevelVertex& v : r.vertices) v.colour = 0x00FF00;
    const float s = 1.0f / kLevelUnitScale;
    r.vertices[65540] = {300 * s, 300 * s, 0, 0, 0, 0x00FF00};
    r.vertices[65541] = {500 * s, 300 * s, 0, 1, 0, 0x00FF00};
    r.vertices[65542] = {300 * s, 500 * s, 0, 0, 1, 0x00FF00};
    r.triangles.allocate(1);
    r.triangles[0] = LevelTriangle{{65540, 65541, 65542}};
    StaticGeometry g(r, false);
    testgl::beginFrame();
    const u64 before = StaticGeometry::drawCallCount();
    g.draw();
    EXPECT_EQ(StaticGeometry::drawCallCount() - before, 1u);
    // The point lies 50 pixels in from both short sides of the right triangle, well before the
    // long side, where the two distances add up to 200.
    const testgl::Pixel p = testgl::readPixel(350, 350);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.r, 0);
}
