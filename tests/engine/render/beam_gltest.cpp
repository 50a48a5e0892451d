#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include <SFML/OpenGL.hpp>

#include "engine/core/random.h"
#include "engine/render/beam.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/png_writer.h"

namespace {

class BeamGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        std::vector<u8> rgba;
        for (int i = 0; i < 64 * 32; ++i) rgba.insert(rgba.end(), {0, 255, 0, 255});
        archive.add("beam/green.png", encodeRgbaPng(64, 32, rgba));
        archive.write();
    }
    void TearDown() override { purgeUnreferencedTextures(); }
    ArchiveFixture archive;
};

void expectAt(const TexturedVertex& v, vec3 p, const char* what) {
    EXPECT_NEAR(v.x, p.x, 1e-3f) << what;
    EXPECT_NEAR(v.y, p.y, 1e-3f) << what;
    EXPECT_NEAR(v.z, p.z, 1e-3f) << what;
}

} // namespace

TEST_F(BeamGl, GeometryAlongTheGround) {
    Beam b("beam/green", {0, 0, 0}, {500, 0, 0}, 10, 50);
    EXPECT_EQ(b.segmentCount_, 10);
    EXPECT_EQ(b.vertexCount_, 22);
    EXPECT_EQ(b.indexCount_, 60);
    const u16 first[6] = {0, 3, 1, 3, 0, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.indices_[i], first[i]);
    EXPECT_EQ(b.indices_[59], 20);
    // Along x on the ground, the side vector is dir × up = (0, 0, 1).
    expectAt(b.vertices_[0], {0, 0, -10}, "first pair, left");
    expectAt(b.vertices_[1], {0, 0, 10}, "first pair, right");
    expectAt(b.vertices_[20], {500, 0, -10}, "last pair at the end");
    expectAt(b.vertices_[21], {500, 0, 10}, "last pair at the end");
    EXPECT_FLOAT_EQ(b.vertices_[20].u, 500); // 10 × 2 × 500 × 32 / (10 × 64)
    EXPECT_EQ(b.vertices_[20].v, 0);
    EXPECT_EQ(b.vertices_[21].v, 1);
    EXPECT_EQ(b.vertices_[21].alpha, 255);

    // Colour past its range is held, not wrapped; a rebuild after moving the end.
    b.colour_[3] = 300;
    b.colour_[0] = -1;
    b.end_ = {10000, 0, 0};
    b.computeSegments();
    b.buildGeometry();
    EXPECT_EQ(b.segmentCount_, 63);
    EXPECT_EQ(b.vertexCount_, 128);
    EXPECT_EQ(b.indexCount_, 378);
    EXPECT_EQ(b.indices_[377], 126);
    expectAt(b.vertices_[126], {10000, 0, -10}, "capped beam still ends at its end");
    EXPECT_EQ(b.vertices_[127].alpha, 255);
    EXPECT_EQ(b.vertices_[127].red, 0);

    // Coinciding ends: a zero-length quad, u 0 everywhere; computeSegments clears the scroll.
    b.scroll_ = 3;
    b.end_ = b.start_;
    b.computeSegments();
    b.buildGeometry();
    EXPECT_EQ(b.segmentCount_, 1);
    EXPECT_EQ(b.indexCount_, 6);
    EXPECT_EQ(b.scroll_, 0);
    EXPECT_EQ(b.vertices_[3].u, 0);
    expectAt(b.vertices_[1], {0, 10, 0}, "no direction: side (0, 1, 0)");

    // A segment length of 0 gives one segment, no division by it.
    Beam zero("beam/green", {0, 0, 0}, {500, 0, 0}, 10, 0);
    EXPECT_EQ(zero.segmentCount_, 1);
    EXPECT_EQ(zero.vertexCount_, 4);
}

TEST_F(BeamGl, LightningPinchesFadesAndJitters) {
    LightningBeam one("beam/green", {0, 0, 0}, {100, 0, 0}, 10, 999999);
    // The constructor's build is the plain one: not pinched yet.
    expectAt(one.vertices_[0], {0, 0, -10}, "unpinched");
    EXPECT_EQ(one.scroll_, 0.5f);
    EXPECT_EQ(one.jitter_.size(), 4u);
    one.buildGeometry();
    expectAt(one.vertices_[0], {0, 0, 0}, "first pair pinched");
    expectAt(one.vertices_[1], {0, 0, 0}, "first pair pinched");
    expectAt(one.vertices_[2], {100, 0, -10}, "one segment: last pair kept");

    LightningBeam l("beam/green", {0, 0, 0}, {500, 0, 0}, 10, 50);
    l.computeSegments();
    l.buildGeometry();
    expectAt(l.vertices_[21], {500, 0, 0}, "last pair pinched");
    TexturedVertex before[22];
    std::copy(l.vertices_, l.vertices_ + 22, before);

    l.alpha_ = 265;
    l.draw();
    EXPECT_EQ(l.frame_, 0) << "above 255: hidden, the draw not counted";
    EXPECT_EQ(l.vertices_[5].x, before[5].x);

    seedRandomFloat(1234);
    l.draw();
    EXPECT_EQ(l.alpha_, 255);
    EXPECT_EQ(l.frame_, 1);
    // Replay the generator: two draws for the scroll, then one per inner vertex 3..19.
    seedRandomFloat(1234);
    randomFloat();
    randomFloat();
    const float amplitude = std::pow(10.0f, 1.1f);
    float previous = 0;
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(l.vertices_[i].alpha, 255);
        EXPECT_EQ(l.vertices_[i].x, before[i].x) << "moved sideways only";
        if (i < 3 || i >= 20) {
            EXPECT_EQ(l.vertices_[i].z, before[i].z) << "vertex " << i << " stays";
            continue;
        }
        const float term = (1 - 2 * randomFloat()) * amplitude;
        EXPECT_NEAR(l.jitter_[i], term + previous, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(l.vertices_[i].z, before[i].z + l.jitter_[i], 1e-3f);
        previous = term;
    }
    const float scroll = l.scroll_;
    EXPECT_TRUE(std::fabs(scroll) >= 0.4f && std::fabs(scroll) <= 0.65f) << scroll;

    // Draws 1 to 14 keep the shape; draw 15 takes the old offsets back before new ones.
    for (int i = 0; i < 14; ++i) l.draw();
    EXPECT_NEAR(l.vertices_[5].z, before[5].z + l.jitter_[5], 1e-3f);
    const float oldOffset = l.jitter_[5];
    l.draw();
    EXPECT_NE(l.jitter_[5], oldOffset);
    EXPECT_NEAR(l.vertices_[5].z, before[5].z + l.jitter_[5], 1e-3f);
    EXPECT_EQ(l.alpha_, 255 - 15 * 5);

    // Faded out: below 0 nothing more is drawn or counted, and the fade never wraps.
    l.alpha_ = 3;
    const s32 frame = l.frame_;
    l.draw();
    EXPECT_EQ(l.frame_, frame);
    l.alpha_ = INT_MIN + 1;
    l.draw();
    EXPECT_EQ(l.alpha_, INT_MIN);
}

TEST_F(BeamGl, DrawnBeamCoversItsStrip) {
    // World z onto screen y: the ground beam becomes a horizontal band on screen.
    const float swapYZ[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(swapYZ);
    Beam b("beam/green", {100, 0, 300}, {900, 0, 300}, 20, 50);
    b.draw();
    glLoadIdentity();
    const testgl::Pixel inside = testgl::readPixel(500, 300);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(testgl::readPixel(500, 285).g, 255);
    EXPECT_EQ(testgl::readPixel(500, 330).g, 0) << "outside the half width";
    EXPECT_EQ(testgl::readPixel(950, 300).g, 0) << "past the end";
}
