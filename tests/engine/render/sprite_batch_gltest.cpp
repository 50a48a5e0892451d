#include <gtest/gtest.h>

#include <memory>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include "engine/render/sprite_batch.h"
#include "tests/support/gl_window.h"

namespace {

// A solid 4 x 4 RGBA texture made straight in GL for the batch, which only needs its name.
GLuint solidTexture(u8 r, u8 g, u8 b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::vector<u8> pixels;
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

// A size x size quad centred on (x, y) covering the whole texture.
void square(TexturedVertex quad[4], float x, float y, float size) {
    const float h = size / 2;
    quad[0] = {0, 1, 255, 255, 255, 255, x - h, y + h, 0};
    quad[1] = {1, 1, 255, 255, 255, 255, x + h, y + h, 0};
    quad[2] = {1, 0, 255, 255, 255, 255, x + h, y - h, 0};
    quad[3] = {0, 0, 255, 255, 255, 255, x - h, y - h, 0};
}

class BatchGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        batch = std::make_unique<SpriteBatch>();
        red = solidTexture(255, 0, 0);
        blue = solidTexture(0, 0, 255);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        glDeleteTextures(1, &red);
        glDeleteTextures(1, &blue);
    }
    void add(GLuint texture, float x, float y, u32 state = 0, float size = 10) {
        TexturedVertex quad[4];
        square(quad, x, y, size);
        batch->addQuad(texture, quad, state);
    }
    std::unique_ptr<SpriteBatch> batch;
    GLuint red = 0, blue = 0;
};

} // namespace

TEST_F(BatchGl, BucketsDrawInOrderOfFirstUse) {
    // A1 elsewhere, B1 then A2 at one point: the buckets draw A1, A2, B1, so B1 covers A2
    // although A2 was submitted last (equal depths pass GL_GEQUAL, the last one wins).
    add(red, 300, 300);
    add(blue, 100, 100);
    add(red, 100, 100);
    batch->flush();
    EXPECT_EQ(testgl::readPixel(100, 100).b, 255);
    EXPECT_EQ(testgl::readPixel(100, 100).r, 0);
    EXPECT_EQ(testgl::readPixel(300, 300).r, 255);
}

TEST_F(BatchGl, FlushEmptiesAndBucketsAreClaimedAgain) {
    add(red, 100, 100);
    add(blue, 200, 100);
    const int blueBucket = batch->orderAt(1);
    batch->flush();
    EXPECT_EQ(batch->used(), 0u);
    EXPECT_EQ(batch->vertexCount(), 0u);
    for (int i = 0; i < SpriteBatch::kBucketCount; ++i) {
        EXPECT_EQ(batch->orderAt(i), -1);
        EXPECT_EQ(batch->bucket(i).count, 0);
    }
    EXPECT_EQ(batch->bucket(blueBucket).state, 0u);
    add(blue, 200, 200);
    EXPECT_EQ(batch->used(), 1u);
    EXPECT_EQ(batch->orderAt(0), blueBucket);
    EXPECT_TRUE(batch->validate());
    batch->flush();
    EXPECT_EQ(testgl::readPixel(200, 200).b, 255);
}

TEST_F(BatchGl, AFiftyFifthPairFlushesEarlyInsteadOfProbingForever) {
    // 55 distinct pairs: one texture under state values whose bits the flush ignores.
    for (u32 k = 0; k < 54; ++k) add(red, 20 + 15 * static_cast<float>(k), 50, k << 5);
    EXPECT_EQ(batch->used(), 54u);
    EXPECT_EQ(testgl::readPixel(20, 50).r, 0);
    add(blue, 500, 500, 54u << 5);
    EXPECT_EQ(batch->earlyFlushes(), 1u);
    EXPECT_EQ(batch->used(), 1u);
    EXPECT_EQ(batch->vertexCount(), 4u);
    EXPECT_TRUE(batch->validate());
    // The first 54 are on screen; the 55th waits for the next flush.
    EXPECT_EQ(testgl::readPixel(20, 50).r, 255);
    EXPECT_EQ(testgl::readPixel(20 + 15 * 53, 50).r, 255);
    EXPECT_EQ(testgl::readPixel(500, 500).b, 0);
    batch->flush();
    EXPECT_EQ(testgl::readPixel(500, 500).b, 255);
}

TEST_F(BatchGl, TheQuadAfterAFullVertexStoreFlushesEarly) {
    for (int i = 0; i < SpriteBatch::kMaxQuads; ++i) add(red, 5 + (i % 64) * 10, 5 + (i / 64) * 10, 0, 4);
    EXPECT_EQ(batch->vertexCount(), 8192u);
    EXPECT_EQ(batch->earlyFlushes(), 0u);
    EXPECT_TRUE(batch->validate());
    add(blue, 1000, 700);
    EXPECT_EQ(batch->earlyFlushes(), 1u);
    EXPECT_EQ(batch->vertexCount(), 4u);
    EXPECT_TRUE(batch->validate());
    EXPECT_EQ(testgl::readPixel(5, 5).r, 255);
    EXPECT_EQ(testgl::readPixel(5 + 63 * 10, 5 + 31 * 10).r, 255); // the 2048th quad
    EXPECT_EQ(batch->flushedQuads(), 2048u);
    batch->flush();
    EXPECT_EQ(testgl::readPixel(1000, 700).b, 255);
    EXPECT_EQ(batch->flushedQuads(), 2049u);
    // Discarded quads are not drawn, nor counted.
    add(blue, 100, 100);
    batch->discard();
    EXPECT_EQ(batch->flushedQuads(), 2049u);
}

TEST_F(BatchGl, StateBitsApplyPerBucket) {
    // Additive over red gives magenta; a plain bucket after it blends normally again.
    add(red, 100, 100, 0, 20);
    add(blue, 100, 100, kQuadAdditive | kQuadNoDepthTest, 20);
    batch->flush();
    const testgl::Pixel p = testgl::readPixel(100, 100);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.b, 255);
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
}

TEST_F(BatchGl, DrawsWholeTexturesAfterSfmlSetItsPixelTextureMatrix) {
    // SFML binds a texture with a texture matrix for its pixel coordinates (a 2 x 1 texture:
    // u scaled by 1 / 2) and leaves the matrix set. A quad of the batch over a texture half
    // red, half blue must still show both halves, and SFML's matrix comes back afterwards.
    sf::Image image;
    image.create(2, 1, sf::Color::Red);
    image.setPixel(1, 0, sf::Color::Blue);
    sf::Texture halves;
    ASSERT_TRUE(halves.loadFromImage(image));
    sf::Texture::bind(&halves, sf::Texture::Pixels);
    GLfloat sfmlMatrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, sfmlMatrix);
    ASSERT_FLOAT_EQ(sfmlMatrix[0], 0.5f) << "SFML's pixel matrix is in place";

    add(halves.getNativeHandle(), 200, 200, kQuadNoDepthTest, 100);
    batch->flush();
    const testgl::Pixel left = testgl::readPixel(170, 200);
    const testgl::Pixel right = testgl::readPixel(230, 200);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.b, 0);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(right.b, 255);

    GLfloat after[16];
    glGetFloatv(GL_TEXTURE_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], sfmlMatrix[i]) << i;
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    sf::Texture::bind(nullptr);
}
