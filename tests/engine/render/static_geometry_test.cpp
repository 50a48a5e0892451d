/*
 * Checks how level mesh records become StaticGeometry objects and how overlay images are packed
 * into one shared atlas 1024 pixels wide and high. Records are built by hand and paired with a
 * fake image, so these tests load no picture. The arithmetic helpers come first, then the cell
 * packer, then the build and the merging of one geometry into another. The atlas cells, the
 * offsets, the bake flag and the batch pointer are globals, so the tests that change them run in a
 * fixture that resets them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/static_geometry.h"

namespace {

// An image record of the given texture size with no GL texture behind it: the build only
// reads its sizes (and its GL name, 0 here).
struct FakeImage {
    // Image size and texture size are equal, as for a picture without padding, so a coordinate of
    // 1 is the edge of both.
    explicit FakeImage(int w, int h) {
        record.width = record.textureWidth = w;
        record.height = record.textureHeight = h;
        record.state = 0;
    }
    // The handle points into this object. Declare the image before the geometry that uses it:
    // locals die in reverse order, so the record is still there when the geometry lets go.
    TexturePtr handle() { return TexturePtr(&record); }
    TextureRecord record;
};

// Triangles and layer lists stay empty; a test that needs them allocates them on the returned
// record. Each vertex lists x, y, z, then u, v and the colour.
LevelMeshRecord mesh(std::initializer_list<LevelVertex> vertices, u32 flags = 0, const char* name = "mesh") {
    LevelMeshRecord r;
    r.name = name;
    r.flags = flags;
    r.vertices.allocate(static_cast<u32>(vertices.size()));
    u32 i = 0;
    for (const LevelVertex& v : vertices) r.vertices[i++] = v;
    return r;
}

// A tilted quad (its normal leans away from every axis) with texture corners 0 and 1 only,
// or with u running to `uMax` (a tiled mesh).
LevelMeshRecord tiltedQuad(u32 flags, const char* name = "overlay", float uMax = 1.0f) {
    // The first three corners give edges (1, 1, 0) and (0, 1, 1), whose cross product is (1, -1,
    // 1): no component is zero, so the normal lies along no axis.
    return mesh({{0, 0, 0, 0, 0, 0xFFFFFF},
                 {1, 1, 0, uMax, 0, 0xFFFFFF},
                 {0, 1, 1, uMax, 1, 0xFFFFFF},
                 {1, 2, 1, 0, 1, 0xFFFFFF}},
                flags, name);
}

// Each test starts with an empty atlas, no bake, and its own batch for placed images.
class Atlas : public ::testing::Test {
protected:
    void SetUp() override {
        clearAtlasCells();
        atlasOffsetU = atlasOffsetV = 0;
        atlasInUse = false;
        batch = std::make_unique<SpriteBatch>();
        // The code under test reaches the batch through this global, while the fixture keeps
        // ownership.
        spriteBatch = batch.get();
        currentQuadState = 0;
    }
    void TearDown() override {
        // The batch dies with the fixture, after this method, so the global must stop pointing at
        // it here.
        spriteBatch = nullptr;
        atlasInUse = false;
        clearAtlasCells();
    }
    std::unique_ptr<SpriteBatch> batch;
};

} // namespace

TEST(StaticGeometryMath, ColoursCornersAtlasCoordinatesAndLayerBits) {
    // File bytes 51, 34, 17, 0 are the little-endian colour 0x00112233.
    const Rgba8 c = meshVertexColour(0x00112233u);
    // Red comes from bits 16 to 23 (0x11), green from 8 to 15 (0x22), blue from 0 to 7 (0x33).
    // Alpha is 255 although the top byte is 0.
    EXPECT_EQ(c.red, 17);
    EXPECT_EQ(c.green, 34);
    EXPECT_EQ(c.blue, 51);
    EXPECT_EQ(c.alpha, 255);

    struct Edge {
        float t;
        bool near;
    };
    // A coordinate counts as an edge when it lies within about 0.01 of 0 or 1, on either side:
    // 1.0099 passes, 0.985 is 0.015 away and fails. Being a whole number is not enough, as 2
    // shows.
    for (const Edge& e : {Edge{0, true}, Edge{0.0099f, true}, Edge{-0.0099f, true}, Edge{1.0099f, true},
                          Edge{0.985f, false}, Edge{0.5f, false}, Edge{2, false}, Edge{-0.011f, false}})
        EXPECT_EQ(nearTextureEdge(e.t), e.near) << e.t;

    // u becomes offset + u * width / 1024, here 0.25 + 128 / 1024 = 0.375.
    EXPECT_FLOAT_EQ(atlasU(1, 128, 0.25f), 0.375f);
    EXPECT_FLOAT_EQ(atlasU(0, 128, 0.25f), 0.25f);
    // v runs the other way: 1 - offset - v * height / 1024. With v 1, height 256 and offset 0 that
    // is 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(atlasV(0, 128, 0.125f), 0.875f);
    EXPECT_FLOAT_EQ(atlasV(1, 256, 0), 0.75f);

    struct Bit {
        u32 layer;
        s64 bit;
    };
    // The layer number is taken modulo 32, so 33 shares bit 1 with layer 1. Bit 31 is the sign bit
    // of a 32-bit value, and widening it to 64 bits fills the whole upper half with ones.
    for (const Bit& b :
         {Bit{0, 1}, Bit{1, 2}, Bit{33, 2}, Bit{30, s64{1} << 30}, Bit{31, static_cast<s64>(0xFFFFFFFF80000000ull)},
          Bit{63, static_cast<s64>(0xFFFFFFFF80000000ull)}})
        EXPECT_EQ(meshLayerBit(b.layer), b.bit) << b.layer;
}

// The grid has 8 by 8 cells of 128 pixels. The steps build on each other, so changing or
// reordering one moves the expected place of those after it.
TEST_F(Atlas, PackerFillsCellsFirstFit) {
    struct Step {
        int w, h;
        bool fits;
        int row, column;
    };
    // In order on one grid: two cells wide, then the next free cell, a small image still
    // takes a whole cell, a too-wide one never fits, the rest of row 0, a full-height block
    // finds no free column, blocks go to the first row where all their cells are free.
    const Step steps[] = {
        {256, 128, true, 0, 0},  {128, 128, true, 0, 2},   {64, 64, true, 0, 3},   {2048, 128, false, 0, 0},
        {512, 128, true, 0, 4},  {128, 1024, false, 0, 0}, {512, 256, true, 1, 0}, {128, 256, true, 1, 4},
        {1024, 128, true, 3, 0}, {128, 2048, false, 0, 0},
    };
    int row = 0;
    for (const Step& s : steps) {
        // The search only reports a block; it must not mark the cells, or the placement below
        // would land somewhere else.
        const AtlasBlock b = findAtlasBlock(s.w, s.h);
        FakeImage image(s.w, s.h);
        TexturePtr handle = image.handle();
        const float uBefore = atlasOffsetU;
        ASSERT_EQ(placeInAtlas(handle), s.fits) << "step " << row << ": " << s.w << " x " << s.h;
        EXPECT_EQ(b.fits, s.fits);
        if (s.fits) {
            EXPECT_EQ(b.row, s.row) << "step " << row;
            EXPECT_EQ(b.column, s.column) << "step " << row;
            // One cell is 128 / 1024 = 0.125 of the atlas, so column 2 gives a u offset of 0.25.
            EXPECT_FLOAT_EQ(atlasOffsetU, s.column * 0.125f);
            EXPECT_FLOAT_EQ(atlasOffsetV, s.row * 0.125f);
            // Integer division gives 0 cells for the 64-pixel image, hence the lower limit of one
            // cell each way.
            for (int r = s.row; r < s.row + (s.h / 128 > 1 ? s.h / 128 : 1); ++r)
                for (int c = s.column; c < s.column + (s.w / 128 > 1 ? s.w / 128 : 1); ++c)
                    EXPECT_EQ(atlasCells[r][c], 1) << r << ", " << c;
        } else {
            EXPECT_EQ(atlasOffsetU, uBefore) << "a refused image changes nothing";
        }
        ++row;
    }
    // Each image placed is one quad in the batch.
    EXPECT_EQ(batch->vertexCount(), 7u * 4u);
}

TEST_F(Atlas, PlacedImageIsOneWhiteQuadOnItsBlockOnePixelShort) {
    // With two cells taken the image must go to column 2, so a placement that ignored the offset
    // would show in the x values.
    atlasCells[0][0] = atlasCells[0][1] = 1;
    FakeImage image(128, 128);
    TexturePtr handle = image.handle();
    ASSERT_TRUE(placeInAtlas(handle));
    EXPECT_EQ(currentQuadState, 7u);
    ASSERT_EQ(batch->vertexCount(), 4u);
    EXPECT_EQ(batch->bucket(batch->orderAt(0)).state, 7u);
    const TexturedVertex* v = batch->vertices();
    // Centre (256 + 64, 64); 127 pixels wide gives half size 63.
    EXPECT_FLOAT_EQ(v[0].x, 320 - 63);
    EXPECT_FLOAT_EQ(v[0].y, 64 + 63);
    EXPECT_FLOAT_EQ(v[2].x, 320 + 63);
    EXPECT_FLOAT_EQ(v[2].y, 64 - 63);
    // The quad and its texture range both shrink by one pixel, so the image is drawn at its own
    // scale and leaves a gap to the next block.
    EXPECT_FLOAT_EQ(v[1].u, 127.0f / 128);
    EXPECT_FLOAT_EQ(v[1].v, 127.0f / 128);
    EXPECT_EQ(v[0].red, 255);
    EXPECT_EQ(v[0].alpha, 255);
}

TEST(StaticGeometryBuild, ScalesFlipsAndColoursVertices) {
    FakeImage image(64, 64);
    LevelMeshRecord r = mesh({{1, 2, 3, 0.5f, 0.25f, 0x00112233u}, {3, 0, 1, 0, 1, 0}, {-1, 0, 0.5f, 1, 0, 0}});
    r.triangles.allocate(1);
    r.triangles[0] = LevelTriangle{{0, 1, 2}};
    StaticGeometry g(r, false, image.handle());
    ASSERT_EQ(g.vertexCount_, 3);
    // Positions are multiplied by 75: (1, 2, 3) becomes (75, 150, 225).
    EXPECT_FLOAT_EQ(g.vertices_[0].x, 75);
    EXPECT_FLOAT_EQ(g.vertices_[0].y, 150);
    EXPECT_FLOAT_EQ(g.vertices_[0].z, 225);
    // v is stored as 1 - v, so 0.25 turns into 0.75, while u is kept.
    EXPECT_FLOAT_EQ(g.vertices_[0].v, 0.75f);
    EXPECT_FLOAT_EQ(g.vertices_[0].u, 0.5f);
    EXPECT_EQ(g.vertices_[0].red, 17);
    EXPECT_EQ(g.vertices_[0].blue, 51);
    EXPECT_EQ(g.vertices_[0].alpha, 255);
    // The first vertex nearest to the vertical axis, set on the ground.
    EXPECT_FLOAT_EQ(g.position_.x, -75);
    // The third vertex wins: its squared distance from the axis is 1 + 0.25 = 1.25, against 10 for
    // each of the other two.
    EXPECT_FLOAT_EQ(g.position_.y, 0);
    EXPECT_FLOAT_EQ(g.position_.z, 37.5f);
    EXPECT_FLOAT_EQ(g.boxWidth_, 2 * 150);
    EXPECT_FLOAT_EQ(g.boxDepth_, 2 * 150);
    EXPECT_EQ(g.indexCount_, 3);
    EXPECT_EQ(g.blend_, 0);
    EXPECT_EQ(g.texture_.get(), &image.record);

    StaticGeometry empty(mesh({}), false, image.handle());
    EXPECT_EQ(empty.vertexCount_, 0);
    EXPECT_FALSE(empty.texture_) << "an empty mesh loads nothing";
}

// Nonzero record flags turn blending on. An overlay is either a mesh with "Fence" in its name,
// flagged or not, or a flagged mesh whose normal lies along no axis.
TEST(StaticGeometryBuild, DrawFlagsFromRecordFlagsNormalAndName) {
    FakeImage image(64, 64);
    struct Case {
        const char* what;
        LevelMeshRecord record;
        u8 blend, overlay;
        vec3 normal;
    };
    // a, b and c lie on one line, so their cross product is zero and the build falls back to (0,
    // 1, 0). a, b and d lie on the ground and give (0, -1, 0). With two vertices the normal stays
    // zero, which is no axis, so that mesh counts as an overlay.
    const LevelVertex a{0, 0, 0, 0, 0, 0}, b{1, 0, 0, 0, 0, 0}, c{2, 0, 0, 0, 0, 0}, d{0, 0, 1, 0, 0, 0};
    Case cases[] = {
        {"flagged, two vertices", mesh({a, b}, 1), 1, 1, {0, 0, 0}},
        {"flagged, first three on a line", mesh({a, b, c}, 1), 1, 0, {0, 1, 0}},
        {"flagged, on a line, a fence", mesh({a, b, c}, 1, "walls/Fence_wood"), 1, 1, {0, 1, 0}},
        {"flags 0, a fence", mesh({a, b, d}, 0, "Fence"), 0, 1, {0, -1, 0}},
        {"flagged, flat on the ground", mesh({a, b, d}, 2), 1, 0, {0, -1, 0}},
        {"flags 0, tilted", tiltedQuad(0), 0, 0, {}},
        {"flagged, tilted", tiltedQuad(1), 1, 1, {}},
        {"fence is case-sensitive", mesh({a, b, c}, 1, "fence"), 1, 0, {0, 1, 0}},
    };
    for (Case& k : cases) {
        StaticGeometry g(k.record, false, image.handle());
        EXPECT_EQ(g.blend_, k.blend) << k.what;
        EXPECT_EQ(g.overlay_, k.overlay) << k.what;
        // An all-zero expected normal means "not checked", except for the mesh with under three
        // vertices, where zero is the real result.
        if (k.normal.x != 0 || k.normal.y != 0 || k.normal.z != 0 || k.record.vertices.count() < 3) {
            EXPECT_FLOAT_EQ(g.normal_.x, k.normal.x) << k.what;
            EXPECT_FLOAT_EQ(g.normal_.y, k.normal.y) << k.what;
            EXPECT_FLOAT_EQ(g.normal_.z, k.normal.z) << k.what;
        }
    }
    // The second argument marks a merged geometry, which blends and is an overlay even though its
    // record has flags 0.
    StaticGeometry merged(tiltedQuad(0), true);
    EXPECT_EQ(merged.blend_, 1);
    EXPECT_EQ(merged.overlay_, 1);
    EXPECT_FALSE(merged.texture_) << "a merged geometry takes its texture from its owner";
}

// An entry n in a list names vertex count - 1 - n, so with four vertices 0 is vertex 3 and 3 is
// vertex 0.
TEST(StaticGeometryBuild, LayerListsCountFromTheLastVertex) {
    FakeImage image(64, 64);
    LevelMeshRecord r = tiltedQuad(0);
    r.layerLists.allocate(3);
    r.layerLists[0].layer = 33;
    r.layerLists[0].vertices.allocate(1);
    r.layerLists[0].vertices[0] = 0; // the last vertex
    r.layerLists[1].layer = 31;
    r.layerLists[1].vertices.allocate(2);
    r.layerLists[1].vertices[0] = 3; // the first vertex
    r.layerLists[1].vertices[1] = 0;
    r.layerLists[2].layer = 4;
    r.layerLists[2].vertices.allocate(1);
    r.layerLists[2].vertices[0] = 9; // no such vertex: ignored
    StaticGeometry g(r, false, image.handle());
    // Layer 33 gives 0x2, layer 4 gives 0x10, and layer 31 gives bit 31 with the upper half
    // filled. Layer 4 counts in the mesh mask although its only entry names no vertex.
    EXPECT_EQ(g.layerMask_, static_cast<s64>(0xFFFFFFFF80000012ull)) << std::hex << g.layerMask_;
    EXPECT_EQ(g.vertexLayerMasks_[3], 0x80000002u);
    EXPECT_EQ(g.vertexLayerMasks_[0], 0x80000000u);
    EXPECT_EQ(g.vertexLayerMasks_[1], 0u);
    // A vertex listed in at least one layer starts with alpha 0; the others stay opaque.
    EXPECT_EQ(g.vertices_[3].alpha, 0);
    EXPECT_EQ(g.vertices_[0].alpha, 0);
    EXPECT_EQ(g.vertices_[1].alpha, 255);
}

TEST(StaticGeometryBuild, IndicesPastSixteenBitsStayWhole) {
    FakeImage image(64, 64);
    LevelMeshRecord r;
    r.name = "big";
    r.vertices.allocate(70000);
    r.triangles.allocate(2);
    r.triangles[0] = LevelTriangle{{69999, 65536, 1}};
    r.triangles[1] = LevelTriangle{{0, 70000, 2}}; // names a missing vertex: left out
    StaticGeometry g(r, false, image.handle());
    // Cut to 16 bits, 69999 would become 4463 and 65536 would become 0. The second triangle goes
    // as a whole, though two of its corners exist, so the count stays a multiple of three.
    ASSERT_EQ(g.indexCount_, 3);
    EXPECT_EQ(g.indices_[0], 69999u);
    EXPECT_EQ(g.indices_[1], 65536u);
    EXPECT_EQ(g.indices_[2], 1u);
}

// Three conditions must hold together: a bake is running, the mesh is an overlay, and its texture
// coordinates all lie at 0 or 1. Each refused mesh below breaks just one of them.
TEST_F(Atlas, OnlyCornerOverlaysGoToTheAtlasDuringAnAtlasBake) {
    FakeImage image(128, 128);
    atlasCells[0][0] = atlasCells[0][1] = 1;

    StaticGeometry outside(tiltedQuad(1), false, image.handle());
    EXPECT_EQ(outside.atlasPlaced_, 0) << "no bake, no atlas";

    atlasInUse = true;
    StaticGeometry tiled(tiltedQuad(1, "tiled", 2.0f), false, image.handle());
    EXPECT_EQ(tiled.atlasPlaced_, 0) << "coordinates beyond 0 ... 1";
    StaticGeometry flat(mesh({{0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0}, {0, 0, 1, 1, 1, 0}}, 1), false, image.handle());
    EXPECT_EQ(flat.atlasPlaced_, 0) << "not an overlay";
    EXPECT_EQ(batch->vertexCount(), 0u);

    StaticGeometry placed(tiltedQuad(1), false, image.handle());
    ASSERT_EQ(placed.atlasPlaced_, 1);
    EXPECT_EQ(atlasCells[0][2], 1);
    // Column 2 of a 128-wide texture: u 1 becomes 0.375; v (stored flipped) moves to the top row.
    EXPECT_FLOAT_EQ(placed.vertices_[1].u, 0.375f);
    EXPECT_FLOAT_EQ(placed.vertices_[0].u, 0.25f);
    // File v 0 is stored as 1 and lands at 1 - 128 / 1024 = 0.875; file v 1 is stored as 0 and
    // lands at 1.
    EXPECT_FLOAT_EQ(placed.vertices_[0].v, 1.0f - 1.0f * 128 / 1024);
    EXPECT_FLOAT_EQ(placed.vertices_[2].v, 1.0f);
    EXPECT_EQ(batch->vertexCount(), 4u);
}

TEST(StaticGeometryBuild, AppendCopiesVerticesAtTheCursorAndStopsAtTheEnd) {
    FakeImage image(64, 64);
    LevelMeshRecord big;
    // The vertex count of this record is the capacity of the merged geometry: room for six.
    big.vertices.allocate(6);
    StaticGeometry merged(big, true);
    LevelMeshRecord part = mesh({{1, 0, 0, 0.5f, 0, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}});
    StaticGeometry source(part, false, image.handle());
    merged.append(source);
    // The cursor is where the next append starts writing.
    EXPECT_EQ(merged.appendCursor_, 4);
    EXPECT_FLOAT_EQ(merged.vertices_[0].x, 75);
    EXPECT_FLOAT_EQ(merged.vertices_[3].x, 300);
    EXPECT_FLOAT_EQ(merged.vertices_[0].u, 0.5f);
    merged.append(source); // two of four fit
    EXPECT_FLOAT_EQ(merged.vertices_[5].x, 150);
    merged.append(source); // none fit
    // The cursor moves on by the full size of the source even when vertices were dropped: 4, 8,
    // 12. It can pass the end, so it is no count of stored vertices.
    EXPECT_EQ(merged.appendCursor_, 12);
}
