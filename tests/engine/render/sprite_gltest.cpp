#include <gtest/gtest.h>

#include <memory>

#include <SFML/OpenGL.hpp>

#include "engine/render/gl_state.h"
#include "engine/render/iso_view.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "tests/support/gl_window.h"

namespace {

// A solid RGBA texture uploaded without the archive; the record lives in the test.
void makeSolidTexture(TextureRecord& record, int size, u8 r, u8 g, u8 b, u8 a) {
    record.name = "solid";
    record.bitsPerPixel = 32;
    record.width = record.height = record.textureWidth = record.textureHeight = size;
    record.pixels.clear();
    for (int i = 0; i < size * size; ++i) record.pixels.insert(record.pixels.end(), {r, g, b, a});
    record.upload();
    record.pixels.clear();
}

void releaseTexture(TextureRecord& record) {
    glDeleteTextures(1, &record.glTexture);
    record.glTexture = 0;
    record.state = -1;
}

void translationMatrix(float m[16], float x, float y, float z = 0) {
    mat4Identity(m);
    m[3] = x;
    m[7] = y;
    m[11] = z;
}

class SpriteGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        makeSolidTexture(red, 16, 255, 0, 0, 255);
        makeSolidTexture(blue, 16, 0, 0, 255, 255);
        makeSolidTexture(halfGreen, 16, 0, 255, 0, 128);
        mat4Identity(isoViewMatrix);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        releaseTexture(red);
        releaseTexture(blue);
        releaseTexture(halfGreen);
    }
    TextureRecord red, blue, halfGreen;
};

} // namespace

TEST_F(SpriteGl, ImmediateSpriteCoversItsQuad) {
    float m[16];
    translationMatrix(m, 100, 100);
    Sprite sprite(TexturePtr(&red), false, m);
    sprite.draw();
    const testgl::Pixel centre = testgl::readPixel(100, 100);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    // 16 pixels wide, centred on 100: 92..107 covered, 110 not.
    EXPECT_EQ(testgl::readPixel(93, 106).r, 255);
    EXPECT_EQ(testgl::readPixel(110, 100).r, 0);
}

TEST_F(SpriteGl, InvisibleSpriteDrawsNothing) {
    float m[16];
    translationMatrix(m, 100, 100);
    Sprite sprite(TexturePtr(&red), false, m);
    sprite.visible_ = 0;
    sprite.draw();
    EXPECT_EQ(testgl::readPixel(100, 100).r, 0);
    EXPECT_EQ(sprite.dirty_, 1); // nothing was built either
}

TEST_F(SpriteGl, AdditiveBlendingAddsColours) {
    float m[16];
    translationMatrix(m, 200, 200);
    Sprite base(TexturePtr(&red), false, m);
    base.draw();
    Sprite glow(TexturePtr(&halfGreen), false, m);
    glow.batchState_ = kQuadAdditive;
    glow.draw();
    const testgl::Pixel p = testgl::readPixel(200, 200);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 128, 1);

    // The same quad with ordinary blending mixes instead of adding.
    Sprite mixed(TexturePtr(&halfGreen), false, m);
    translationMatrix(m, 300, 200);
    Sprite base2(TexturePtr(&red), false, m);
    base2.draw();
    mixed.setPosition({300, 200, 0});
    mixed.draw();
    const testgl::Pixel q = testgl::readPixel(300, 200);
    EXPECT_NEAR(q.r, 127, 1);
    EXPECT_NEAR(q.g, 128, 1);
}

TEST_F(SpriteGl, FlushedBatchDrawsBothTextures) {
    auto batch = std::make_unique<SpriteBatch>();
    spriteBatch = batch.get();
    float m[16];
    translationMatrix(m, 50, 50);
    Sprite a(TexturePtr(&red), false, m);
    a.batched_ = 1;
    translationMatrix(m, 150, 50);
    Sprite b(TexturePtr(&blue), false, m);
    b.batched_ = 1;
    a.draw();
    b.draw();
    EXPECT_EQ(batch->used(), 2u);
    EXPECT_EQ(testgl::readPixel(50, 50).r, 0); // nothing drawn before the flush
    batch->flush();
    EXPECT_EQ(testgl::readPixel(50, 50).r, 255);
    EXPECT_EQ(testgl::readPixel(150, 50).b, 255);
    EXPECT_EQ(testgl::readPixel(150, 50).r, 0);
    EXPECT_EQ(batch->used(), 0u);
    spriteBatch = nullptr;
}

TEST_F(SpriteGl, LastBucketWithoutDepthWritesLeavesTheNextClearWhole) {
    auto batch = std::make_unique<SpriteBatch>();
    spriteBatch = batch.get();
    float m[16];
    translationMatrix(m, 400, 400, 100);
    Sprite s(TexturePtr(&red), false, m);
    s.batched_ = 1;
    s.batchState_ = kQuadNoDepthWrite;
    s.draw();
    batch->flush();

    // A nearer quad was drawn with depth writes on earlier in the frame: make one now so
    // the depth buffer holds something the next clear must remove.
    Sprite writer(TexturePtr(&blue), false, m);
    writer.setPosition({400, 400, 1000});
    writer.batched_ = 1;
    writer.draw();
    s.draw();
    batch->flush(); // the last bucket again has no depth writes
    ASSERT_GT(testgl::readDepth(400, 400), 0.0f);
    // The flush itself turns depth writes back on, so even a frame cleared with a plain
    // glClear (as the window's frame does) starts with an empty depth buffer.
    GLboolean afterFlush = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &afterFlush);
    EXPECT_EQ(afterFlush, GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(testgl::readDepth(400, 400), 0.0f);

    writer.dirty_ = 1;
    writer.draw();
    s.draw();
    batch->flush();
    ASSERT_GT(testgl::readDepth(400, 400), 0.0f);
    clearFrameBuffers();
    EXPECT_EQ(testgl::readDepth(400, 400), 0.0f);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
    spriteBatch = nullptr;
}

TEST_F(SpriteGl, IdentityBitHoldsForItsOwnBucketOnly) {
    auto batch = std::make_unique<SpriteBatch>();
    spriteBatch = batch.get();
    // The caller's modelview moves everything 500 pixels right.
    glLoadIdentity();
    glTranslatef(500, 0, 0);

    float m[16];
    translationMatrix(m, 100, 300);
    Sprite screenFixed(TexturePtr(&red), false, m);
    screenFixed.batched_ = 1;
    screenFixed.batchState_ = kQuadIdentity;
    Sprite moved(TexturePtr(&blue), false, m);
    moved.batched_ = 1;
    screenFixed.draw();
    moved.draw();
    batch->flush();
    glLoadIdentity();

    EXPECT_EQ(testgl::readPixel(100, 300).r, 255); // identity bucket at its own place
    EXPECT_EQ(testgl::readPixel(600, 300).b, 255); // the next bucket keeps the modelview
    EXPECT_EQ(testgl::readPixel(100, 300).b, 0);
    spriteBatch = nullptr;
}

TEST_F(SpriteGl, WorldSpaceGoesThroughTheIsoMatrix) {
    // A camera that shifts by (300, 100): a world sprite at the origin lands there.
    translationMatrix(isoViewMatrix, 300, 100);
    float m[16];
    mat4Identity(m);
    Sprite s(TexturePtr(&red), true, m);
    s.draw();
    EXPECT_EQ(testgl::readPixel(300, 100).r, 255);
    EXPECT_EQ(s.matrix_[3], 0.0f); // the sprite's own matrix is restored
    mat4Identity(isoViewMatrix);
}
