// Particle emitters with real definitions and textures (so with a GL context): loading and
// the definition cache, the recycled emitter reloaded by the pool, and drawing through the
// sprite batch, read back from the frame: additive against alpha blending, the clip polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include <SFML/OpenGL.hpp>

#include "engine/render/iso_view.h"
#include "engine/render/sprite_batch.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/png_writer.h"
#include "tools/formats/psi_writer.h"
#include "world/entity/entity_registery.h"
#include "world/particles/particle_info_cache.h"
#include "world/particles/particle_pool.h"

using HGE::hgeParticle;
using HGE::hgeParticleSystem;
using HGE::ParticleSystemInfo;

namespace {

ParticleSystemInfo infoWithEmission(s32 emission) {
    ParticleSystemInfo info{};
    info.emission = emission;
    info.lifetime = -1;
    return info;
}

std::vector<u8> whiteImage() {
    std::vector<u8> rgba(8 * 8 * 4, 255);
    return encodeRgbaPng(8, 8, rgba);
}

class ParticleGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ParticleInfoCache::clear();
        mat4Identity(isoViewMatrix);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        archive.add("img/white.png", whiteImage());
        archive.add("img/bar.png", encodeRgbaPng(16, 4, std::vector<u8>(16 * 4 * 4, 255)));

        PsiWriter located(infoWithEmission(7));
        located.additive(1);
        located.location(30, 40);
        located.clipPolygon({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
        archive.add("p/located.psi", located.take());
        archive.add("p/plain.psi", PsiWriter(infoWithEmission(3)).take());
        archive.add("p/short.psi", std::vector<u8>(100, 1));
        archive.write();
    }
    void TearDown() override {
        spriteBatch = nullptr;
        ParticleInfoCache::clear();
    }

    std::unique_ptr<hgeParticleSystem> make(const char* psi) {
        return std::make_unique<hgeParticleSystem>(psi, "img/white", 20);
    }

    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
};

// A particle at (x, y) of the given colour and size, alive for long.
hgeParticle dot(float x, float y, float r, float g, float b, float a, float size = 4) {
    hgeParticle p{};
    p.x = x;
    p.y = y;
    p.size = size;
    p.color[0] = r;
    p.color[1] = g;
    p.color[2] = b;
    p.color[3] = a;
    p.terminalAge = 100;
    return p;
}

} // namespace

TEST_F(ParticleGl, UncachedLoadAppliesTheChunksAndCaches) {
    auto e = make("p/located.psi");
    EXPECT_EQ(e->info.emission, 7);
    EXPECT_TRUE(e->additive);
    EXPECT_EQ(e->locationX, 30.0f);
    EXPECT_EQ(e->previousLocationY, 40.0f);
    EXPECT_EQ(e->clipPolygon.size(), 3u);
    ASSERT_TRUE(e->texture);
    EXPECT_EQ(e->texture->width, 8);
    EXPECT_EQ(e->textureName, "img/white");
    ASSERT_NE(ParticleInfoCache::find("p/located.psi"), nullptr);
    EXPECT_TRUE(ParticleInfoCache::find("p/located.psi")->additive);

    // The second emitter gets the head and the flag from the cache, nothing else of the file.
    auto second = make("p/located.psi");
    EXPECT_EQ(second->info.emission, 7);
    EXPECT_TRUE(second->additive);
    EXPECT_EQ(second->locationX, 0.0f);
    EXPECT_TRUE(second->clipPolygon.empty());
}

TEST_F(ParticleGl, ReloadTakesOnlyTheNewDefinitionsPolygonAndPath) {
    auto e = make("p/located.psi");
    e->path = {{1, 2, 3}};
    ParticleInfoCache::clear();
    ASSERT_TRUE(e->load("p/located.psi", "img/white")); // read from the file again
    EXPECT_EQ(e->clipPolygon.size(), 3u);
    EXPECT_TRUE(e->path.empty());
    ASSERT_TRUE(e->load("p/plain.psi", "img/white")); // a definition without a polygon
    EXPECT_TRUE(e->clipPolygon.empty());
    ASSERT_TRUE(e->load("p/located.psi", "img/white")); // cached: as a second new emitter
    EXPECT_TRUE(e->clipPolygon.empty());
}

TEST_F(ParticleGl, CacheIsReadAgainAfterClear) {
    auto first = make("p/plain.psi");
    EXPECT_EQ(first->info.emission, 3);
    // The archive changes under the cache: cached loads do not see it...
    archive.add("p/plain.psi", PsiWriter(infoWithEmission(11)).take());
    archive.write();
    auto cached = make("p/plain.psi");
    EXPECT_EQ(cached->info.emission, 3);
    // ...until the cache is cleared, as a game context's destruction does.
    ParticleInfoCache::clear();
    auto fresh = make("p/plain.psi");
    EXPECT_EQ(fresh->info.emission, 11);
}

TEST_F(ParticleGl, UncachedLoadWithoutAdditiveChunkBlendsNormally) {
    auto e = make("p/located.psi");
    ASSERT_TRUE(e->additive);
    // Reused for a definition with no tag 0: the flag is off, and so is the cached one.
    e->load("p/plain.psi", "img/white");
    EXPECT_FALSE(e->additive);
    ASSERT_NE(ParticleInfoCache::find("p/plain.psi"), nullptr);
    EXPECT_FALSE(ParticleInfoCache::find("p/plain.psi")->additive);
    auto other = make("p/plain.psi");
    EXPECT_FALSE(other->additive);
}

TEST_F(ParticleGl, MissingOrShortDefinitionChangesNothing) {
    auto e = make("p/plain.psi");
    for (const char* path : {"p/absent.psi", "p/short.psi"}) {
        e->load(path, "img/other");
        EXPECT_EQ(e->info.emission, 3) << path;
        EXPECT_EQ(e->textureName, "img/white") << path;
        EXPECT_EQ(ParticleInfoCache::find(path), nullptr) << path;
    }
    // A new emitter whose file is short starts from a zeroed definition, without a texture.
    auto blank = make("p/short.psi");
    EXPECT_EQ(blank->info.emission, 0);
    EXPECT_EQ(blank->info.colorStart[3], 0.0f);
    EXPECT_FALSE(blank->texture);
}

TEST_F(ParticleGl, PoolReloadsARecycledEmitter) {
    EntityRegistery::initGrid();
    EntityRegistery::ClearRegistry();
    EntityRegistery::clearPool();
    ParticlePool pool;
    pool.offsetX = 12;
    hgeParticleSystem* e = pool.spawn(1, 2, 3, "p/plain.psi", "img/white");
    ASSERT_NE(e, nullptr);
    EntityRegistery::registerEntity(e);
    e->age = hgeParticleSystem::kStopped;
    pool.update(0.01f);
    EntityRegistery::updateAll();
    ASSERT_EQ(EntityRegistery::pooled(typeid(hgeParticleSystem)).size(), 1u);

    pool.offsetY = -4;
    hgeParticleSystem* again = pool.spawn(100, 200, 300, "p/located.psi", "img/white");
    EXPECT_EQ(again, e);
    EXPECT_EQ(e->info.emission, 7);
    EXPECT_TRUE(e->additive);
    EXPECT_EQ(e->locationX, 100.0f); // fired at the new point, over the file's location
    EXPECT_EQ(e->drawOffsetX, 12.0f);
    EXPECT_EQ(e->drawOffsetY, -4.0f);
    EXPECT_EQ(e->age, hgeParticleSystem::kEndless);

    // Recycled once more for a definition the archive lacks: blank, its texture let go.
    EntityRegistery::registerEntity(e);
    e->age = hgeParticleSystem::kStopped;
    pool.update(0.01f);
    EntityRegistery::updateAll();
    ASSERT_EQ(pool.spawn(0, 0, 0, "p/absent.psi", "img/white"), e);
    EXPECT_EQ(e->info.emission, 0);
    EXPECT_FALSE(e->additive);
    EXPECT_FALSE(e->texture);
    EXPECT_EQ(e->age, 0.0f);
    delete e;
    EntityRegistery::clearPool();
}

TEST_F(ParticleGl, AdditiveAndAlphaBlendedDiffer) {
    glClearColor(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    auto blended = make("p/plain.psi");
    blended->particles()[0] = dot(200, 200, 1, 0, 0, 0.5f);
    blended->particlesAlive = 1;
    auto additive = make("p/located.psi");
    additive->clipPolygon.clear();
    additive->particles()[0] = dot(300, 200, 1, 0, 0, 0.5f);
    additive->particlesAlive = 1;
    additive->drawOffsetX = 100; // drawn at 400

    blended->render();
    EXPECT_EQ(currentQuadState, 20u);
    additive->render();
    EXPECT_EQ(currentQuadState, 28u);
    batch->flush();

    // Alpha 127 of 255 red over grey 100: blended 127 + 100 * 128 / 255, additive 127 + 100.
    const testgl::Pixel b = testgl::readPixel(200, 200);
    EXPECT_NEAR(b.r, 177, 2);
    EXPECT_NEAR(b.g, 50, 2);
    const testgl::Pixel a = testgl::readPixel(400, 200);
    EXPECT_NEAR(a.r, 227, 2);
    EXPECT_NEAR(a.g, 100, 2);
    // The quad is 8 pixels times the size 4 wide: nothing is drawn 20 pixels off.
    EXPECT_EQ(testgl::readPixel(300, 200).r, 100);
    EXPECT_EQ(testgl::readPixel(200, 222).r, 100);
}

TEST_F(ParticleGl, ClipTriangleKeepsParticlesInside) {
    auto e = make("p/plain.psi");
    hgeParticle* ps = e->particles();
    ps[0] = dot(100, 100, 0, 1, 0, 1);
    ps[1] = dot(350, 350, 0, 1, 0, 1); // beyond the hypotenuse
    ps[2] = dot(60, 300, 0, 1, 0, 1);
    e->particlesAlive = 3;

    // Two points are no polygon: nothing is clipped.
    e->clipPolygon = {{0, 0, 0}, {400, 0, 0}};
    e->render();
    EXPECT_EQ(batch->vertexCount(), 3u * 4);
    batch->flush();

    testgl::beginFrame();
    e->clipPolygon.push_back({0, 400, 0});
    e->render();
    EXPECT_EQ(batch->vertexCount(), 2u * 4);
    EXPECT_EQ(e->clipPolygon.size(), 3u); // the closing point is gone again
    batch->flush();
    EXPECT_EQ(testgl::readPixel(100, 100).g, 255);
    EXPECT_EQ(testgl::readPixel(60, 300).g, 255);
    EXPECT_EQ(testgl::readPixel(350, 350).g, 0);
}

TEST_F(ParticleGl, QuadTurnsWithSpinTimesAgeAndScalesWithSize) {
    // A 16 x 4 image: the quad's extent on screen shows its turn and scale.
    auto e = std::make_unique<hgeParticleSystem>("p/plain.psi", "img/bar", 20);
    struct Case {
        float spin, age, size;
        float width, height;
    };
    const Case cases[] = {
        {0, 0, 1, 16, 4},
        {kPi / 2, 1, 1, 4, 16}, // a quarter turn after one time unit
        {kPi / 4, 2, 2, 8, 32}, // the same turn, twice the size
        {kPi, 1, 0.5f, 8, 2},
    };
    for (const Case& c : cases) {
        hgeParticle p = dot(100, 50, 1, 1, 1, 1, c.size);
        p.spin = c.spin;
        p.age = c.age;
        e->particles()[0] = p;
        e->particlesAlive = 1;
        e->render();
        ASSERT_EQ(batch->vertexCount(), 4u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const TexturedVertex& v = batch->vertices()[i];
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        EXPECT_NEAR(maxX - minX, c.width, 1e-3f) << c.spin;
        EXPECT_NEAR(maxY - minY, c.height, 1e-3f) << c.spin;
        EXPECT_NEAR((minX + maxX) / 2, 100, 1e-3f) << c.spin;
        EXPECT_NEAR((minY + maxY) / 2, 50, 1e-3f) << c.spin;
        batch->flush();
    }

    // The camera turns and scales the quad; the particle's position is added after it.
    mat4Identity(isoViewMatrix);
    isoViewMatrix[0] = 2;
    e->particles()[0] = dot(100, 50, 1, 1, 1, 1, 1);
    e->render();
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, batch->vertices()[i].x);
        maxX = std::max(maxX, batch->vertices()[i].x);
    }
    EXPECT_NEAR(maxX - minX, 32, 1e-3f);
    EXPECT_NEAR((minX + maxX) / 2, 100, 1e-3f);
    batch->flush();
    mat4Identity(isoViewMatrix);
}
