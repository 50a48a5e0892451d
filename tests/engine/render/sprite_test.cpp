/*
 * Checks how a Sprite turns its matrix, source rectangle and colour into a cached quad, and when
 * it rebuilds that quad. The sprites are batched, so draw() puts the quad into the fixture's
 * SpriteBatch, where position, texture and count can be read. The dirty_ flag ties the steps
 * together: drawing builds the quad and clears the flag, and a real rotation sets it again. The
 * last test covers the fields of a plain Drawable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"

namespace {

// Offers a 64 x 32 texture record, whose unequal sides expose a mix-up of width and height, and a
// batch installed as the global spriteBatch.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        record.textureWidth = 64;
        record.textureHeight = 32;
        record.glTexture = 9;
        mat4Identity(identity);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
    }
    void TearDown() override { spriteBatch = nullptr; }
    // Batched sprites issue no GL call: their quads can be checked in the batch.
    Sprite batchedSprite() {
        Sprite s(TexturePtr(&record), false, identity);
        s.batched_ = 1;
        return s;
    }
    TextureRecord record;
    float identity[16];
    std::unique_ptr<SpriteBatch> batch;
};

} // namespace

TEST_F(SpriteTest, ConstructionDefaults) {
    Sprite s(TexturePtr(&record), true, identity);
    // The temporary handle is gone by now, so the one reference left is the sprite's own.
    EXPECT_EQ(record.refcount, 1);
    EXPECT_EQ(s.visible_, 1);
    EXPECT_EQ(s.dirty_, 1);
    EXPECT_EQ(s.worldSpace_, 1);
    EXPECT_EQ(s.batched_, 0);
    EXPECT_EQ(s.batchState_, 0u);
    for (int c : s.colour_) EXPECT_EQ(c, 255);
    // The rectangle is stored as top, bottom, right, left, and by default covers the whole
    // texture.
    EXPECT_EQ(s.sourceRect_[0], 0);
    EXPECT_EQ(s.sourceRect_[1], 32);
    EXPECT_EQ(s.sourceRect_[2], 64);
    EXPECT_EQ(s.sourceRect_[3], 0);
    {
        Sprite copy(s);
        EXPECT_EQ(record.refcount, 2);
    }
    EXPECT_EQ(record.refcount, 1);
}

TEST_F(SpriteTest, QuadCornersAndTextureCoordinates) {
    Sprite s = batchedSprite();
    s.draw();
    // Corners run from (left, bottom) through (right, bottom) and (right, top) to (left, top),
    // where the bottom has the larger y and v. The sprite is centred on its position, hence half
    // sizes 32 and 16.
    const float want[4][4] = {{-32, 16, 0, 1}, {32, 16, 1, 1}, {32, -16, 1, 0}, {-32, -16, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.quad_[i].x, want[i][0]) << i;
        EXPECT_EQ(s.quad_[i].y, want[i][1]) << i;
        EXPECT_EQ(s.quad_[i].u, want[i][2]) << i;
        EXPECT_EQ(s.quad_[i].v, want[i][3]) << i;
    }
    EXPECT_EQ(batch->bucket(batch->orderAt(0)).texture, 9u);
}

TEST_F(SpriteTest, SourceRectangleAndColour) {
    Sprite s = batchedSprite();
    s.sourceRect_[0] = 8;  // top
    s.sourceRect_[1] = 24; // bottom
    s.sourceRect_[2] = 48; // right
    s.sourceRect_[3] = 16; // left
    s.colour_[0] = 0x1FF;  // only the low byte is packed
    s.colour_[3] = 7;
    s.setPosition({100, 50, 3});
    s.draw();
    // The source is 48 - 16 = 32 wide and 24 - 8 = 16 high, so corner 0 lies at 100 - 16 = 84 and
    // 50 + 8 = 58. Its texture point is 16 / 64 = 0.25 and 24 / 32 = 0.75.
    EXPECT_EQ(s.quad_[0].x, 84);
    EXPECT_EQ(s.quad_[0].y, 58);
    EXPECT_EQ(s.quad_[0].z, 3);
    EXPECT_EQ(s.quad_[0].u, 0.25f);
    EXPECT_EQ(s.quad_[0].v, 0.75f);
    EXPECT_EQ(s.quad_[2].u, 0.75f);
    EXPECT_EQ(s.quad_[2].v, 0.25f);
    EXPECT_EQ(s.quad_[1].red, 0xFF);
    EXPECT_EQ(s.quad_[1].alpha, 7);
    EXPECT_EQ(s.position_.x, 100);
}

TEST_F(SpriteTest, CachedQuadIgnoresALaterOffset) {
    Sprite s = batchedSprite();
    s.drawAt({10, 0, 0});
    // The first call built the quad at 10 - 32 = -22 and cleared dirty_, so this one adds the same
    // cached quad again and its own offset has no effect.
    s.drawAt({500, 0, 0});
    const TexturedVertex* v = batch->vertices();
    EXPECT_EQ(v[0].x, -22);
    EXPECT_EQ(v[4].x, -22);
    EXPECT_EQ(batch->vertexCount(), 8u);
}

TEST_F(SpriteTest, ZeroRotationAndTranslationLeaveTheQuadClean) {
    Sprite s = batchedSprite();
    s.draw();
    ASSERT_EQ(s.dirty_, 0);
    // Zero amounts must not set the flag, or an unchanged sprite would rebuild its quad.
    s.rotateZ(0);
    s.rotateX(0);
    s.rotateY(0);
    s.translate({0, 0, 0});
    EXPECT_EQ(s.dirty_, 0);
    s.rotateZ(90);
    EXPECT_EQ(s.dirty_, 1);
    // The width direction (column 0) of the identity turns to (0, -1, 0).
    EXPECT_NEAR(s.matrix_[0], 0, 1e-6f);
    EXPECT_NEAR(s.matrix_[4], -1, 1e-6f);
    EXPECT_NEAR(s.matrix_[8], 0, 1e-6f);
}

TEST_F(SpriteTest, RotationsScaleAndTranslate) {
    Sprite s = batchedSprite();
    s.rotateX(90); // column 1 (height) (0, 1, 0) -> (0, 0, -1)
    EXPECT_NEAR(s.matrix_[5], 0, 1e-6f);
    EXPECT_NEAR(s.matrix_[9], -1, 1e-6f);
    s.resetMatrix();
    s.rotateY(90); // column 0 (1, 0, 0) -> (0, 0, 1)
    EXPECT_NEAR(s.matrix_[0], 0, 1e-6f);
    EXPECT_NEAR(s.matrix_[8], 1, 1e-6f);
    s.resetMatrix();
    s.setPosition({1, 2, 3});
    // The rows are scaled, so the translation (1, 2, 3) becomes (2, 6, 12). The translate that
    // follows is not scaled and gives (3, 7, 13), which position_ mirrors.
    s.scale({2, 3, 4}); // scales the translation too: diag * matrix
    EXPECT_EQ(s.matrix_[0], 2);
    EXPECT_EQ(s.matrix_[3], 2);
    EXPECT_EQ(s.matrix_[7], 6);
    s.translate({1, 1, 1});
    EXPECT_EQ(s.position_.x, 3);
    EXPECT_EQ(s.position_.y, 7);
    EXPECT_EQ(s.position_.z, 13);
}

TEST_F(SpriteTest, InvisibleSpriteAddsNothing) {
    Sprite s = batchedSprite();
    s.visible_ = 0;
    s.draw();
    EXPECT_EQ(batch->used(), 0u);
    // The visibility check comes before the build, so the quad is still waiting to be made.
    EXPECT_EQ(s.dirty_, 1);
}

TEST(Drawable, FieldsAndOperations) {
    Drawable d;
    EXPECT_EQ(d.visible_, 1);
    d.setDrawOffset({1, 2, 3});
    EXPECT_EQ(d.drawOffset_.x, 1);
    EXPECT_EQ(d.drawOffset_.y, 2);
    EXPECT_EQ(d.drawOffset_.z, 3);
    d.setPosition({4, 5, 6});
    EXPECT_EQ(d.position_.z, 6);
    // Position and draw offset are separate: setting one leaves the other as it was.
    EXPECT_EQ(d.drawOffset_.z, 3);
    d.update();
    d.draw();
    EXPECT_TRUE(d.unusedQuery());
}
