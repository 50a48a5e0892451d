/*
 * Checks how SpriteBatch groups quads into buckets by texture and state, reading back its
 * vertices, indices and bucket order instead of drawing. Quads enter either through addQuad on the
 * fixture's own batch, or through emitQuad and drawTexturedQuad, which find their batch in the
 * global spriteBatch. Those two paths also depend on the globals currentColor and
 * currentQuadState, so the fixture resets both and installs a fresh batch before each of its
 * tests. Tests that change the colour or state put them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/sprite_batch.h"

namespace {

// Quads whose x holds a tag, so the draw order can be read from the vertex store.
void tagQuad(TexturedVertex quad[4], float tag) {
    for (int i = 0; i < 4; ++i) quad[i] = {0, 0, 255, 255, 255, 255, tag, static_cast<float>(i), 0};
}

// The tags of a bucket's quads in the order its indices draw them.
std::vector<float> bucketTags(const SpriteBatch& batch, int bucket) {
    std::vector<float> tags;
    const u16* idx = batch.bucketIndices(bucket);
    // All buckets index one shared vertex array, so a bucket's quads need not be adjacent there.
    // Each quad has six indices, and the one at offset 1 is its first vertex (0, then 4 in a lone
    // bucket). Any of its four vertices would do, as they share the tag.
    for (int q = 0; q < batch.bucket(bucket).count; ++q) tags.push_back(batch.vertices()[idx[q * 6 + 1]].x);
    return tags;
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        currentColor = Rgba8{};
        currentQuadState = 0;
    }
    // The global does not own the batch. It is cleared here because the fixture's unique_ptr
    // destroys the batch right afterwards and would leave it dangling.
    void TearDown() override { spriteBatch = nullptr; }
    void add(GLuint texture, u32 state, float tag) {
        TexturedVertex quad[4];
        tagQuad(quad, tag);
        batch->addQuad(texture, quad, state);
    }
    std::unique_ptr<SpriteBatch> batch;
};

} // namespace

TEST_F(BatchTest, StartsEmpty) {
    EXPECT_EQ(batch->used(), 0u);
    EXPECT_EQ(batch->vertexCount(), 0u);
    for (int i = 0; i < SpriteBatch::kBucketCount; ++i) {
        EXPECT_EQ(batch->bucket(i).count, 0);
        // All bits set marks a bucket that no pair has claimed yet. Zero could not serve for the
        // state, since 0 is an ordinary state value.
        EXPECT_EQ(batch->bucket(i).texture, 0xFFFFFFFFu);
        EXPECT_EQ(batch->bucket(i).state, 0xFFFFFFFFu);
        EXPECT_EQ(batch->orderAt(i), -1);
    }
    EXPECT_TRUE(batch->validate());
}

TEST_F(BatchTest, BucketsInOrderOfFirstUseQuadsInSubmissionOrder) {
    const GLuint a = 5, b = 11;
    add(a, 0, 1); // A1
    add(b, 0, 2); // B1
    add(a, 0, 3); // A2
    ASSERT_EQ(batch->used(), 2u);
    const int bucketA = batch->orderAt(0), bucketB = batch->orderAt(1);
    EXPECT_EQ(batch->bucket(bucketA).texture, a);
    EXPECT_EQ(batch->bucket(bucketB).texture, b);
    // Only the first used() entries of the order hold bucket numbers; the rest read -1.
    EXPECT_EQ(batch->orderAt(2), -1);
    EXPECT_EQ(bucketTags(*batch, bucketA), (std::vector<float>{1, 3}));
    EXPECT_EQ(bucketTags(*batch, bucketB), (std::vector<float>{2}));
    EXPECT_TRUE(batch->validate());
}

TEST_F(BatchTest, DiscardEmptiesLikeAFlushWithoutDrawing) {
    add(5, 0, 1);
    add(11, 3, 2);
    batch->discard();
    EXPECT_EQ(batch->used(), 0u);
    EXPECT_EQ(batch->vertexCount(), 0u);
    EXPECT_EQ(batch->orderAt(0), -1);
    EXPECT_TRUE(batch->validate());
    // A pair used before claims its bucket again and comes first.
    add(11, 3, 4);
    EXPECT_EQ(batch->used(), 1u);
    EXPECT_EQ(bucketTags(*batch, batch->orderAt(0)), (std::vector<float>{4}));
    EXPECT_TRUE(batch->validate());
}

TEST_F(BatchTest, IndexPatternIsTwoTrianglesPerQuad) {
    add(7, 0, 1);
    add(7, 0, 2);
    const u16* idx = batch->bucketIndices(batch->orderAt(0));
    // Both triangles share the diagonal from vertex 3 to vertex 1. The second quad repeats the
    // pattern with 4 added: 3, 0, 1 becomes 7, 4, 5.
    const u16 want[12] = {3, 0, 1, 3, 1, 2, 7, 4, 5, 7, 5, 6};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(idx[i], want[i]) << i;
    EXPECT_EQ(batch->vertexCount(), 8u);
}

TEST_F(BatchTest, BucketHashAndProbing) {
    EXPECT_EQ(SpriteBatch::bucketHash(3, 0), 0u);
    EXPECT_EQ(SpriteBatch::bucketHash(6, 0), 0u);
    EXPECT_EQ(SpriteBatch::bucketHash(9, 0), 0u);
    EXPECT_EQ(SpriteBatch::bucketHash(1, 0), 12u); // 4 * 3 * 1 * 1
    EXPECT_EQ(SpriteBatch::bucketHash(1, 1), 32u); // 4 * 4 * 2 * 1
    // 32-bit wrap before the modulo: with t = 0x10000 the product 0x300090000 wraps to
    // 0x90000, bucket 36; the unwrapped product would give bucket 48.
    EXPECT_EQ(SpriteBatch::bucketHash(0x10000, 0), 36u);

    // These three pairs all hash to bucket 0, so each later one moves on to the next free bucket:
    // 0, 1, 2.
    add(3, 0, 1);
    add(6, 0, 2);
    add(9, 0, 3);
    EXPECT_EQ(batch->orderAt(0), 0);
    EXPECT_EQ(batch->orderAt(1), 1);
    EXPECT_EQ(batch->orderAt(2), 2);
    // A pair already in a probed-to bucket is found again there.
    add(9, 0, 4);
    EXPECT_EQ(batch->bucket(2).count, 2);
    EXPECT_EQ(batch->used(), 3u);
}

TEST_F(BatchTest, SameTextureWithTwoStatesUsesTwoBuckets) {
    add(4, 0, 1);
    add(4, kQuadAdditive, 2);
    add(4, 0, 3);
    ASSERT_EQ(batch->used(), 2u);
    EXPECT_NE(batch->orderAt(0), batch->orderAt(1));
    EXPECT_EQ(batch->bucket(batch->orderAt(1)).state, u32{kQuadAdditive});
    EXPECT_EQ(batch->bucket(batch->orderAt(0)).count, 2);
}

TEST(SetColor, ClampsScalesAndTruncates) {
    // 1.5 clamps to 1 and gives 255, 0.5 * 255 = 127.5 is cut to 127, and -1 clamps to 0.
    const float rgba[4] = {1.5f, 0.5f, -1.0f, 1.0f};
    setColor(rgba);
    EXPECT_EQ(currentColor.red, 255);
    EXPECT_EQ(currentColor.green, 127);
    EXPECT_EQ(currentColor.blue, 0);
    EXPECT_EQ(currentColor.alpha, 255);
    EXPECT_EQ(clampColor(0.25f), 0.25f);
    // A colour computed as 0 / 0 (a fade over no time) is no colour, not an undefined byte.
    const float notANumber[4] = {NAN, 1.0f, -NAN, INFINITY};
    setColor(notANumber);
    EXPECT_EQ(currentColor.red, 0);
    EXPECT_EQ(currentColor.green, 255);
    EXPECT_EQ(currentColor.blue, 0);
    EXPECT_EQ(currentColor.alpha, 255);
    // This test runs outside BatchTest, so no fixture code restores the colour.
    currentColor = Rgba8{};
}

TEST_F(BatchTest, EmitQuadTakesARectangleOfTexturePixels) {
    TextureRecord record;
    record.textureWidth = record.textureHeight = 64;
    record.glTexture = 42;
    TexturePtr texture(&record);
    currentColor = {10, 20, 30, 40};
    currentQuadState = kQuadNoDepthTest;
    float m[16];
    mat4Identity(m);
    // Elements 3 and 7 hold the x and y translation, which becomes the centre of the quad.
    m[3] = 100;
    m[7] = 200;
    const int rect[4] = {0, 0, 32, 16};
    SpriteBatch::emitQuad(m, rect, texture);

    ASSERT_EQ(batch->used(), 1u);
    EXPECT_EQ(batch->bucket(batch->orderAt(0)).texture, 42u);
    EXPECT_EQ(batch->bucket(batch->orderAt(0)).state, u32{kQuadNoDepthTest});
    const TexturedVertex* v = batch->vertices();
    // Half of 32 x 16 is 16 x 8, so x runs 100 - 16 = 84 to 116 and y runs 192 to 208. The texture
    // is 64 wide and high, giving u = 32 / 64 = 0.5 and v = 16 / 64 = 0.25. The larger y carries
    // the larger v.
    const float want[4][4] = {{84, 208, 0, 0.25f}, {116, 208, 0.5f, 0.25f}, {116, 192, 0.5f, 0}, {84, 192, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_EQ(v[i].y, want[i][1]) << i;
        EXPECT_EQ(v[i].u, want[i][2]) << i;
        EXPECT_EQ(v[i].v, want[i][3]) << i;
        EXPECT_EQ(v[i].red, 10);
        EXPECT_EQ(v[i].alpha, 40);
    }
    currentColor = Rgba8{};
    currentQuadState = 0;
}

TEST_F(BatchTest, DrawTexturedQuadAdvancesTheCallersMatrix) {
    TextureRecord record;
    record.textureWidth = record.textureHeight = 32;
    TexturePtr texture(&record);
    float m[16];
    mat4Identity(m);
    // Odd sizes halve in integers: a 5 x 3 glyph spans 4 x 2 around its centre.
    drawTexturedQuad(m, 0, 0, 5, 3, texture, {10, 0, 0});
    // The offset is added to the matrix before the quad is placed and stays there, so the two
    // centres are x = 10 and x = 20.
    drawTexturedQuad(m, 0, 0, 5, 3, texture, {10, 0, 0});
    EXPECT_EQ(m[3], 20);
    const TexturedVertex* v = batch->vertices();
    EXPECT_EQ(v[0].x, 8);
    EXPECT_EQ(v[1].x, 12);
    EXPECT_EQ(v[0].y, 1);
    EXPECT_EQ(v[4].x, 18);
    // Texture coordinates keep the full odd width, 5 / 32, although the quad itself is only 4
    // wide.
    EXPECT_EQ(v[1].u, 5.0f / 32.0f);
}

TEST_F(BatchTest, EmitWithoutABatchOrTextureDoesNothing) {
    TextureRecord record;
    record.textureWidth = record.textureHeight = 32;
    float m[16];
    mat4Identity(m);
    const int rect[4] = {0, 0, 4, 4};
    SpriteBatch::emitQuad(m, rect, TexturePtr());
    // The batch still exists through the fixture's pointer, so its count can be checked after the
    // global is cleared.
    spriteBatch = nullptr;
    SpriteBatch::emitQuad(m, rect, TexturePtr(&record));
    EXPECT_EQ(batch->used(), 0u);
}
