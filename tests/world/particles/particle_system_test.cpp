// The particle emitter without GL: the generator, the .psi reader (hand-assembled bytes and
// the writer), the fixed-step wrapper, emission, the update step, moving and firing. Emitters
// here are made from a definition path the archive lacks, so they never load a texture, and
// get their settings written straight into `info`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/psi_writer.h"
#include "world/particles/distance_sort.h"
#include "world/particles/particle_system.h"

using HGE::hgeParticle;
using HGE::hgeParticleSystem;
using HGE::ParticleFile;
using HGE::ParticleFileRead;
using HGE::ParticleSystemInfo;

namespace {

void le32(std::vector<u8>& b, u32 v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(v >> (8 * i)));
}
void lef(std::vector<u8>& b, float f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    le32(b, v);
}

class EmitterTest : public ::testing::Test {
protected:
    void SetUp() override { archive.write(); }

    // A stopped emitter with no definition and fixed step 1 / fps.
    std::unique_ptr<hgeParticleSystem> make(float fps = 0) {
        return std::make_unique<hgeParticleSystem>("game/data/particles/none.psi", "none", fps);
    }

    // A live particle at (x, y) that lives long and changes nothing by itself.
    static hgeParticle still(float x, float y) {
        hgeParticle p{};
        p.x = x;
        p.y = y;
        p.terminalAge = 100;
        return p;
    }

    // n live particles in ps, spread over +-half in x and y from seed's generator, each with
    // its own velocity, accelerations, spin, size and colour changes and a lifetime of 0.05
    // to 1.5, so that a step kills some, moves the rest and meets ties in the sort.
    static void scatter(hgeParticle* ps, int n, u32 seed, float half) {
        u32 r = seed;
        auto next = [&r](float lo, float hi) {
            r = floatGeneratorStep(r);
            return lo + static_cast<float>((r >> 8) % 10000) / 10000.0f * (hi - lo);
        };
        for (int i = 0; i < n; ++i) {
            hgeParticle& p = ps[i];
            p = still(next(-half, half), next(-half, half));
            p.velocityX = next(-2, 2);
            p.velocityY = next(-2, 2);
            p.gravity = next(-1, 1);
            p.radialAccel = next(-2, 2);
            p.tangentialAccel = next(-2, 2);
            p.spinDelta = next(-1, 1);
            p.sizeDelta = next(-1, 1);
            for (int c = 0; c < 4; ++c) p.colorDelta[c] = next(-1, 1);
            p.terminalAge = next(0.05f, 1.5f);
        }
    }

    // The step's order written out plainly: a stable sort by the whole units of distance.
    static void sortByWholeUnits(std::vector<hgeParticle>& particles) {
        std::stable_sort(particles.begin(), particles.end(), [](const hgeParticle& a, const hgeParticle& b) {
            return HGE::distanceKey(HGE::particleDistance(a)) < HGE::distanceKey(HGE::particleDistance(b));
        });
    }

    // The step without its sort, written out plainly for an emitter at (3, -2): each particle
    // ages, a dead one's place goes to the last live one (handled next), the rest move. Leaves
    // the survivors in `model` and returns how many there are.
    static int plainStep(std::vector<hgeParticle>& model, float dt) {
        int alive = static_cast<int>(model.size());
        for (int i = 0; i < alive;) {
            hgeParticle& p = model[static_cast<size_t>(i)];
            p.age += dt;
            if (!(p.age < p.terminalAge)) {
                p = model[static_cast<size_t>(--alive)];
                continue;
            }
            const float dx = p.x - 3, dy = p.y + 2;
            const float inv = HGE::fastInverseSqrt(dx * dx + dy * dy);
            const float ux = dx * inv, uy = dy * inv;
            p.velocityX += (ux * p.radialAccel + -uy * p.tangentialAccel) * dt;
            p.velocityY += (uy * p.radialAccel + ux * p.tangentialAccel) * dt;
            p.velocityY -= p.gravity * dt;
            p.x += p.velocityX;
            p.y += p.velocityY;
            p.spin += p.spinDelta * dt;
            p.size += p.sizeDelta * dt;
            for (int c = 0; c < 4; ++c) p.color[c] += p.colorDelta[c] * dt;
            ++i;
        }
        model.resize(static_cast<size_t>(alive));
        return alive;
    }

    ArchiveFixture archive;
};

} // namespace

TEST(ParticleRandom, FirstValuesOfTheSeed) {
    HGE::setParticleRandomState(0xCA890E1Bu);
    // 0xCA890E1B * 214013 + 2531011 mod 2^32 = 0x329BA072; its high half is 12955.
    EXPECT_FLOAT_EQ(HGE::particleRandom(0, 1), 12955.0f / 65535.0f);
    EXPECT_EQ(HGE::particleRandomState(), 0x329BA072u);
    // The next state is 0xA048056D (high half 41032), mapped into [min, max].
    EXPECT_FLOAT_EQ(HGE::particleRandom(-2, 2), -2.0f + 41032.0f / 65535.0f * 4.0f);
    EXPECT_EQ(HGE::particleRandomState(), 0xA048056Du);
}

TEST(ParticleRandom, FractionsAreTheNextDrawsMadeAtOnce) {
    for (const int count : {1, 2, 17, HGE::kMaxParticleDraws}) {
        for (const u32 seed : {0u, 99u, 0xCA890E1Bu, 0xFFFFFFFFu}) {
            HGE::setParticleRandomState(seed);
            std::vector<float> oneByOne;
            for (int k = 0; k < count; ++k) oneByOne.push_back(HGE::particleRandom(0, 1));
            const u32 after = HGE::particleRandomState();
            HGE::setParticleRandomState(seed);
            std::vector<float> atOnce(static_cast<size_t>(count));
            HGE::particleRandomFractions(atOnce.data(), count);
            EXPECT_EQ(HGE::particleRandomState(), after) << count << " from " << seed;
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(atOnce[static_cast<size_t>(k)], oneByOne[static_cast<size_t>(k)]) << k << " from " << seed;
        }
    }
}

TEST_F(EmitterTest, ConstructionSeedsOnlyOnce) {
    HGE::setParticleRandomState(1234);
    auto e = make();
    EXPECT_EQ(HGE::particleRandomState(), 1234u);
    EXPECT_EQ(e->age, hgeParticleSystem::kStopped);
    EXPECT_EQ(e->layer, 4);
    EXPECT_EQ(e->recyclable, 1);
    EXPECT_EQ(e->health, 20.0f);
    EXPECT_FALSE(e->additive);
    EXPECT_FALSE(e->texture);
    // A missing definition leaves every setting zero.
    const ParticleSystemInfo zero{};
    EXPECT_EQ(std::memcmp(&e->info, &zero, sizeof zero), 0);
    EXPECT_TRUE(e->isFinished());
}

TEST_F(EmitterTest, LoadOfAMissingDefinitionKeepsTheClipPolygonAndPath) {
    auto e = make();
    e->clipPolygon = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    e->path = {{1, 2, 3}};
    EXPECT_FALSE(e->load("game/data/particles/none.psi", "none"));
    EXPECT_EQ(e->clipPolygon.size(), 3u);
    EXPECT_EQ(e->path.size(), 1u);
    // Made blank (the pool's answer to a missing definition), it clips and moves by nothing.
    e->blankDefinition();
    EXPECT_TRUE(e->clipPolygon.empty());
    EXPECT_TRUE(e->path.empty());
}

TEST(ParticleFileReader, HandAssembledChunks) {
    // Head: emission 33 at offset 4, lifetime -1 at 8, relative byte at 28, alpha variation
    // at 124; then tags 0, 1, 7 (unknown: the byte alone), 3 with two points, 4 with one,
    // 5, and 0 again switching the flag off and on.
    std::vector<u8> b(128, 0);
    b[4] = 33;
    const float endless = -1, alphaVar = 0.25f;
    std::memcpy(&b[8], &endless, 4);
    b[28] = 1;
    std::memcpy(&b[124], &alphaVar, 4);
    b.insert(b.end(), {0, 1});
    b.push_back(1);
    lef(b, 12.5f);
    lef(b, -3);
    b.push_back(7);
    b.push_back(3);
    le32(b, 2);
    for (float f : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f}) lef(b, f);
    b.push_back(4);
    le32(b, 1);
    for (float f : {7.f, 8.f, 9.f}) lef(b, f);
    b.push_back(5);
    lef(b, 0.5f);
    le32(b, 3);
    b.insert(b.end(), {0, 0, 0, 9});

    ParticleFile f;
    ASSERT_EQ(HGE::readParticleFile(b.data(), b.size(), f), ParticleFileRead::Whole);
    EXPECT_EQ(f.info.emission, 33);
    EXPECT_EQ(f.info.lifetime, -1.0f);
    EXPECT_EQ(f.info.relative, 1);
    EXPECT_EQ(f.info.alphaVariation, 0.25f);
    EXPECT_TRUE(f.additive);
    ASSERT_TRUE(f.hasLocation);
    EXPECT_EQ(f.locationX, 12.5f);
    EXPECT_EQ(f.locationY, -3.0f);
    ASSERT_EQ(f.clipPoints.size(), 2u);
    EXPECT_EQ(f.clipPoints[1].x, 4.0f);
    EXPECT_EQ(f.clipPoints[1].z, 6.0f);
    ASSERT_EQ(f.pathPoints.size(), 1u);
    EXPECT_EQ(f.pathPoints[0].y, 8.0f);
    ASSERT_TRUE(f.hasPathValues);
    EXPECT_EQ(f.pathStepTime, 0.5f);
    EXPECT_EQ(f.pathMode, 3);
}

TEST(ParticleFileReader, WriterRoundTrip) {
    ParticleFile f;
    f.info.emission = 120;
    f.info.sizeStart = 0.75f;
    f.info.colorEnd[2] = 0.5f;
    f.additive = true;
    f.hasLocation = true;
    f.locationX = 4;
    f.locationY = 5;
    f.clipPoints = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    f.pathPoints = {{1, 1, 1}};
    f.hasPathValues = true;
    f.pathStepTime = 2;
    f.pathMode = 1;
    const std::vector<u8> bytes = writeParticleFile(f);
    EXPECT_EQ(bytes.size(), 128u + 2 + 9 + 5 + 36 + 5 + 12 + 9);
    ParticleFile back;
    ASSERT_EQ(HGE::readParticleFile(bytes.data(), bytes.size(), back), ParticleFileRead::Whole);
    EXPECT_EQ(std::memcmp(&back.info, &f.info, sizeof f.info), 0);
    EXPECT_TRUE(back.additive);
    EXPECT_EQ(back.locationY, 5.0f);
    EXPECT_EQ(back.clipPoints.size(), 3u);
    EXPECT_EQ(back.pathPoints.size(), 1u);
    EXPECT_EQ(back.pathMode, 1);
}

TEST(ParticleFileReader, BoundsOfTheFile) {
    const ParticleSystemInfo info{};
    {
        // Shorter than the head: no definition at all.
        std::vector<u8> b(127, 0);
        ParticleFile f;
        EXPECT_EQ(HGE::readParticleFile(b.data(), b.size(), f), ParticleFileRead::Missing);
        EXPECT_EQ(HGE::readParticleFile(nullptr, 0, f), ParticleFileRead::Missing);
    }
    struct Case {
        const char* what;
        std::vector<u8> chunks;
        ParticleFileRead result;
        size_t clipPoints;
    };
    std::vector<u8> tooMany{3};
    le32(tooMany, 0x10000000u);
    for (float v : {1.f, 2.f, 3.f}) lef(tooMany, v);
    std::vector<u8> negative{3};
    le32(negative, 0xFFFFFFFFu);
    negative.push_back(0);
    negative.push_back(1);
    std::vector<u8> skipAfterList{3};
    le32(skipAfterList, 1);
    for (float v : {1.f, 2.f, 3.f}) lef(skipAfterList, v);
    skipAfterList.push_back(2);
    skipAfterList.insert(skipAfterList.end(), 5, 0xEE); // 4 + one point counted
    skipAfterList.insert(skipAfterList.end(), {0, 1});
    std::vector<u8> skipPastEnd{2, 0, 0, 0};
    const Case cases[] = {
        {"count larger than the rest", tooMany, ParticleFileRead::Damaged, 0},
        {"negative count adds nothing", negative, ParticleFileRead::Whole, 0},
        {"tag 2 skips 4 plus the last list's count", skipAfterList, ParticleFileRead::Whole, 1},
        {"tag 2 skip past the end", skipPastEnd, ParticleFileRead::Damaged, 0},
        {"tag 0 without its byte", {0}, ParticleFileRead::Damaged, 0},
        {"tag 1 cut short", {1, 0, 0, 0, 0, 0, 0}, ParticleFileRead::Damaged, 0},
        {"tag 3 without its count", {3, 1, 0}, ParticleFileRead::Damaged, 0},
        {"tag 5 cut short", {5, 0, 0, 0, 0}, ParticleFileRead::Damaged, 0},
    };
    for (const Case& c : cases) {
        PsiWriter w(info);
        for (u8 byte : c.chunks) w.byte(byte);
        const std::vector<u8> bytes = w.take();
        ParticleFile f;
        EXPECT_EQ(HGE::readParticleFile(bytes.data(), bytes.size(), f), c.result) << c.what;
        EXPECT_EQ(f.clipPoints.size(), c.clipPoints) << c.what;
        if (c.chunks == negative || c.chunks == skipAfterList) {
            EXPECT_TRUE(f.additive) << c.what;
        }
    }
}

TEST(FixedStep, WrapperArithmetic) {
    struct Case {
        float accumulator, step, dt;
        bool runs;
        float after;
    };
    const Case cases[] = {
        {0, 0.05f, 0.01f, false, 0.01f},
        {0.04f, 0.05f, 0.01f, false, 0.049999997f}, // 0.04f + 0.01f falls short in float
        {0.045f, 0.05f, 0.01f, true, 0.045f + 0.01f - 0.05f},
        {0, 0.05f, 0.2f, true, 0.2f - 0.05f - 0.05f - 0.05f - 0.05f}, // extra steps dropped
        {0, 0.05f, 0.05f, true, 0},
        // A step that cannot wear the accumulator down ends the loop instead of hanging.
        {0, 1e-9f, 1e9f, true, std::fmod(1e9f, 1e-9f)},
        {0, -0.05f, 0.01f, true, 0},
    };
    for (const Case& c : cases) {
        float acc = c.accumulator;
        EXPECT_EQ(HGE::advanceFixedStep(acc, c.step, c.dt), c.runs) << c.dt;
        EXPECT_FLOAT_EQ(acc, c.after) << c.dt;
        EXPECT_LT(acc, std::fabs(c.step) + 1e-12f);
    }
}

TEST_F(EmitterTest, FixedStepWrapperRunsAtMostOneStep) {
    auto e = make(20); // step 1 / 20 = 0.05
    e->info.lifetime = 10;
    e->fireAt(0, 0, 0);
    // Five update(0.01) reach only 0.049999997f in single precision, below the step; the
    // sixth call runs the step. The expectation is worked out in float like the wrapper.
    float sum = 0;
    for (int i = 0; i < 5; ++i) sum += 0.01f;
    ASSERT_EQ(sum, 0.049999997f);
    ASSERT_LT(sum, 1.0f / 20.0f);
    for (int i = 0; i < 5; ++i) e->update(0.01f);
    EXPECT_EQ(e->age, 0.0f);
    EXPECT_EQ(e->stepAccumulator, sum);
    e->update(0.01f);
    EXPECT_EQ(e->age, 0.05f);
    EXPECT_FLOAT_EQ(e->stepAccumulator, sum + 0.01f - 0.05f);

    // One update(0.2) runs one step and drops the other three.
    e->fireAt(0, 0, 0);
    e->update(0.2f);
    EXPECT_EQ(e->age, 0.05f);
    EXPECT_LT(e->stepAccumulator, 0.05f);

    // Without a fixed step every call is a step of its own length.
    auto free = make(0);
    free->info.lifetime = 10;
    free->fireAt(0, 0, 0);
    free->update(0.01f);
    EXPECT_EQ(free->age, 0.01f);
}

TEST(Emission, CountAndResidue) {
    struct Case {
        s32 emission;
        float dt, residue;
        int count;
        float residueAfter;
    };
    const Case cases[] = {
        {10, 0.05f, 0, 0, 0.5f},        {10, 0.05f, 0.5f, 1, 0},
        {100, 0.05f, 0.25f, 5, 0.25f},  {-10, 0.05f, 0, 0, -0.5f},
        {2000000000, 1e20f, 0, 500, 0}, {2000000000, 1e30f, 0, 0, 0}, // beyond float: nothing, and no residue
        {1, std::nanf(""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        float residue = c.residue;
        EXPECT_EQ(HGE::emissionCount(c.emission, c.dt, residue, 500), c.count) << c.emission;
        EXPECT_FLOAT_EQ(residue, c.residueAfter) << c.emission;
    }
}

TEST_F(EmitterTest, EmissionCarriesItsResidue) {
    auto e = make();
    e->info.emission = 10;
    e->info.lifetime = -1;
    e->info.particleLifeMin = e->info.particleLifeMax = 5;
    e->fireAt(0, 0, 0);
    e->updateStep(0.05f);
    EXPECT_EQ(e->particlesAlive, 0);
    EXPECT_FLOAT_EQ(e->emissionResidue, 0.5f);
    e->updateStep(0.05f);
    EXPECT_EQ(e->particlesAlive, 1);
    EXPECT_FLOAT_EQ(e->emissionResidue, 0.0f);
}

TEST_F(EmitterTest, EmissionStopsAtFiveHundred) {
    auto e = make();
    e->info.emission = 20000;
    e->info.lifetime = -1;
    e->info.particleLifeMin = e->info.particleLifeMax = 100;
    e->fireAt(0, 0, 0);
    e->updateStep(0.05f); // 1000 wanted
    EXPECT_EQ(e->particlesAlive, 500);
    e->updateStep(0.05f);
    EXPECT_EQ(e->particlesAlive, 500);
}

TEST_F(EmitterTest, NewParticleDrawsSeventeenValuesInOrder) {
    auto e = make();
    ParticleSystemInfo& d = e->info;
    d.emission = 20; // one particle per 0.05
    d.lifetime = -1;
    d.particleLifeMin = 1;
    d.particleLifeMax = 3;
    d.direction = kPi / 2; // straight along +x (angle 0) with no spread
    d.speedMin = d.speedMax = 4;
    d.sizeStart = 1;
    d.sizeEnd = 3;
    d.sizeVariation = 0; // size exactly the start
    d.colorStart[0] = 1;
    d.colorEnd[0] = 0;
    d.colorStart[3] = 1;
    d.colorEnd[3] = 1;
    e->fireAt(100, 50, 7);
    HGE::setParticleRandomState(99);
    e->updateStep(0.05f);
    ASSERT_EQ(e->particlesAlive, 1);
    // The same generator run by hand: terminal age is the first draw, then 16 more.
    HGE::setParticleRandomState(99);
    const float terminal = HGE::particleRandom(1, 3);
    for (int i = 0; i < 16; ++i) HGE::particleRandom(0, 1);
    const u32 after = HGE::particleRandomState();
    HGE::setParticleRandomState(99);
    e->fireAt(100, 50, 7);
    e->particlesAlive = 0;
    e->updateStep(0.05f);
    EXPECT_EQ(HGE::particleRandomState(), after);
    const hgeParticle& p = e->particles()[0];
    EXPECT_EQ(p.terminalAge, terminal);
    EXPECT_EQ(p.age, 0.0f);
    EXPECT_NEAR(p.x, 100, 2.0f);
    EXPECT_NEAR(p.y, 50, 2.0f);
    EXPECT_NEAR(p.z, 7, 2.0f);
    EXPECT_NEAR(p.velocityX, 4, 1e-5f);
    EXPECT_NEAR(p.velocityY, 0, 1e-5f);
    EXPECT_EQ(p.size, 1.0f);
    EXPECT_FLOAT_EQ(p.sizeDelta, 2.0f / terminal);
    EXPECT_FLOAT_EQ(p.colorDelta[0], -1.0f / terminal);
    EXPECT_EQ(p.colorDelta[3], 0.0f);
}

TEST_F(EmitterTest, EmittedParticleTakesItsSeventeenDrawsInOrder) {
    // Every setting different and every variation partial, so that each draw lands in a
    // field of its own; the particle made by hand from the same generator, draw by draw.
    auto e = make();
    ParticleSystemInfo& d = e->info;
    d.emission = 20; // one particle in a step of 0.05
    d.lifetime = -1;
    d.particleLifeMin = 1;
    d.particleLifeMax = 3;
    d.direction = 0.3f;
    d.spread = 1.1f;
    d.speedMin = 2;
    d.speedMax = 5;
    d.gravityMin = -1;
    d.gravityMax = 2;
    d.radialAccelMin = -3;
    d.radialAccelMax = 1;
    d.tangentialAccelMin = 0.5f;
    d.tangentialAccelMax = 4;
    d.sizeStart = 1;
    d.sizeEnd = 3;
    d.sizeVariation = 0.7f;
    d.spinStart = -2;
    d.spinEnd = 5;
    d.spinVariation = 0.4f;
    const float start[4] = {0.9f, 0.2f, 0.4f, 1.0f}, end[4] = {0.1f, 0.8f, 0.5f, 0.0f};
    for (int c = 0; c < 4; ++c) {
        d.colorStart[c] = start[c];
        d.colorEnd[c] = end[c];
    }
    d.colorVariation = 0.6f;
    d.alphaVariation = 0.3f;
    e->fireAt(10, 20, 3);
    e->moveTo(14, 17, 5, false); // running: the way runs from (10, 20, 3)
    HGE::setParticleRandomState(4321);
    e->updateStep(0.05f);
    ASSERT_EQ(e->particlesAlive, 1);

    HGE::setParticleRandomState(4321);
    hgeParticle q{};
    q.terminalAge = HGE::particleRandom(1, 3);
    const float along = HGE::particleRandom(0, 1);
    q.x = 10 + along * (14.0f - 10.0f);
    q.y = 20 + along * (17.0f - 20.0f);
    q.z = 5 + HGE::particleRandom(0, 1) * (5.0f - 3.0f);
    q.x += HGE::particleRandom(-2, 2);
    q.y += HGE::particleRandom(-2, 2);
    q.z += HGE::particleRandom(-2, 2);
    const float angle = d.direction - kPi / 2.0f + HGE::particleRandom(0, d.spread) - d.spread / 2.0f;
    const float speed = HGE::particleRandom(2, 5);
    q.velocityX = std::cos(angle) * speed;
    q.velocityY = -std::sin(angle) * speed;
    q.gravity = HGE::particleRandom(-1, 2);
    q.radialAccel = HGE::particleRandom(-3, 1);
    q.tangentialAccel = HGE::particleRandom(0.5f, 4);
    auto varied = [&q](float from, float to, float variation, float& value, float& delta) {
        value = HGE::particleRandom(from, from + (to - from) * variation);
        delta = (to - value) / q.terminalAge;
    };
    varied(1, 3, 0.7f, q.size, q.sizeDelta);
    varied(-2, 5, 0.4f, q.spin, q.spinDelta);
    for (int c = 0; c < 3; ++c) varied(start[c], end[c], 0.6f, q.color[c], q.colorDelta[c]);
    varied(start[3], end[3], 0.3f, q.color[3], q.colorDelta[3]);
    EXPECT_EQ(std::memcmp(&e->particles()[0], &q, sizeof q), 0);
}

TEST_F(EmitterTest, EmissionFillsTheWayAndRelativeDirectionTurnsWithTheMove) {
    auto e = make();
    ParticleSystemInfo& d = e->info;
    d.emission = 20;
    d.lifetime = -1;
    d.particleLifeMin = 1;
    d.particleLifeMax = 3;
    d.direction = kPi / 2; // along +x when not relative
    d.speedMin = d.speedMax = 4;
    d.relative = 1;
    e->fireAt(0, 0, 0);
    e->moveTo(10, 0, 4, false); // running: the way runs from (0, 0, 0)
    HGE::setParticleRandomState(7);
    e->updateStep(0.05f);
    ASSERT_EQ(e->particlesAlive, 1);

    HGE::setParticleRandomState(7);
    HGE::particleRandom(1, 3); // terminal age
    const float along = HGE::particleRandom(0, 1);
    const float up = HGE::particleRandom(0, 1);
    const float jitterX = HGE::particleRandom(-2, 2);
    const float jitterY = HGE::particleRandom(-2, 2);
    const float jitterZ = HGE::particleRandom(-2, 2);
    const hgeParticle& p = e->particles()[0];
    EXPECT_FLOAT_EQ(p.x, along * 10.0f + jitterX);
    EXPECT_FLOAT_EQ(p.y, jitterY);
    // The height lies beyond the current one by a share of the last rise, not between them.
    EXPECT_FLOAT_EQ(p.z, 4.0f + up * 4.0f + jitterZ);
    // Moving along +x turns the direction by atan2(0, -10) + pi / 2: the particle goes +y.
    EXPECT_NEAR(p.velocityX, 0.0f, 1e-5f);
    EXPECT_NEAR(p.velocityY, 4.0f, 1e-5f);
    // The step ends with the previous location caught up (x and y).
    EXPECT_EQ(e->previousLocationX, 10.0f);
}

TEST_F(EmitterTest, StepMovesByVelocityOncePerStep) {
    auto e = make();
    e->fireAt(0, 0, 0);
    e->age = hgeParticleSystem::kStopped; // no emission
    hgeParticle& p = e->particles()[0];
    p = still(10, 0);
    p.velocityX = 3;
    p.gravity = 10;
    p.sizeDelta = 2;
    p.spinDelta = -1;
    p.colorDelta[3] = -0.5f;
    p.z = 9;
    e->particlesAlive = 1;
    e->updateStep(0.1f);
    // The velocity is added whole; gravity pulls velocity y down by gravity * dt.
    EXPECT_FLOAT_EQ(p.velocityY, -1.0f);
    EXPECT_FLOAT_EQ(p.x, 13.0f);
    EXPECT_FLOAT_EQ(p.y, -1.0f);
    EXPECT_EQ(p.z, 9.0f);
    EXPECT_FLOAT_EQ(p.size, 0.2f);
    EXPECT_FLOAT_EQ(p.spin, -0.1f);
    EXPECT_FLOAT_EQ(p.color[3], -0.05f);
    EXPECT_FLOAT_EQ(p.age, 0.1f);
}

TEST_F(EmitterTest, RadialAndTangentialAcceleration) {
    auto e = make();
    e->fireAt(0, 0, 0);
    e->age = hgeParticleSystem::kStopped;
    hgeParticle& p = e->particles()[0];
    p = still(0, 10); // straight above the emitter: u = (0, 1)
    p.radialAccel = 2;
    p.tangentialAccel = 3;
    e->particlesAlive = 1;
    e->updateStep(0.5f);
    // u * radial + (-u.y, u.x) * tangential = (-3, 2), times dt; the estimate of 1/|d| is
    // within a fraction of a percent.
    EXPECT_NEAR(p.velocityX, -1.5f, 0.005f);
    EXPECT_NEAR(p.velocityY, 1.0f, 0.005f);
}

TEST(FastInverseSqrt, CloseToTheTrueValue) {
    for (float x : {0.01f, 1.0f, 2.0f, 100.0f, 12345.0f})
        EXPECT_NEAR(HGE::fastInverseSqrt(x) * std::sqrt(x), 1.0f, 0.002f) << x;
    // The raw estimate for 1 is 0x3F7759DF, about 0.9662; one Newton step brings it to
    // y * (1.5 - 0.4999 * y^2).
    const float y = 0.96621507f;
    EXPECT_FLOAT_EQ(HGE::fastInverseSqrt(1.0f), y * (1.5f - 0.4999f * y * y));
    // Zero gives a large finite value, so a particle at the emitter gets u = 0, not NaN.
    EXPECT_TRUE(std::isfinite(HGE::fastInverseSqrt(0.0f)));
}

TEST_F(EmitterTest, DeadParticleIsReplacedByTheLastAndThatOneIsProcessed) {
    auto e = make();
    e->fireAt(0, 0, 0);
    e->age = hgeParticleSystem::kStopped;
    hgeParticle* ps = e->particles();
    ps[0] = still(1, 0);
    ps[0].terminalAge = 0.05f; // dies this step
    ps[1] = still(5, 0);
    ps[2] = still(9, 0);
    ps[2].velocityX = 1;
    e->particlesAlive = 3;
    e->updateStep(0.1f);
    ASSERT_EQ(e->particlesAlive, 2);
    // The former last particle moved into slot 0 and was updated there (aged and moved).
    bool sawMoved = false;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(ps[i].age, 0.1f);
        if (ps[i].x == 10.0f) sawMoved = true;
    }
    EXPECT_TRUE(sawMoved);
}

TEST_F(EmitterTest, StepSortsNearestToTheOriginFirst) {
    auto e = make();
    e->fireAt(0, 0, 0);
    e->age = hgeParticleSystem::kStopped;
    hgeParticle* ps = e->particles();
    const float xs[] = {40, -3, 25, 0, -70, 12};
    for (int i = 0; i < 6; ++i) ps[i] = still(xs[i], 0);
    e->particlesAlive = 6;
    e->updateStep(0.01f);
    for (int i = 0; i + 1 < 6; ++i) EXPECT_LE(std::fabs(ps[i].x), std::fabs(ps[i + 1].x)) << i;
}

TEST_F(EmitterTest, StepSortsByWholeUnitsKeepingTheOrderWithinAUnit) {
    // 1.9 and 2.1 are less than 1 apart but in different units: the nearer goes first.
    // Those in the unit from 2 keep the order they had.
    auto e = make();
    e->fireAt(0, 0, 0);
    e->age = hgeParticleSystem::kStopped;
    const float at[][2] = {{2.1f, 0}, {0, -1.9f}, {-2.5f, 0}, {0, 2.0f}, {0.3f, 0}, {0, 7.2f}, {-6.8f, 0}, {0, -2.95f}};
    hgeParticle* ps = e->particles();
    for (int i = 0; i < 8; ++i) {
        ps[i] = still(at[i][0], at[i][1]);
        ps[i].size = static_cast<float>(i); // tells the particles apart
    }
    e->particlesAlive = 8;
    e->updateStep(0); // nothing moves or ages; only the sort acts
    const float expected[] = {4, 1, 0, 2, 3, 7, 6, 5};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ps[i].size, expected[i]) << i;
}

TEST_F(EmitterTest, StepSortsAsAStableSortOfTheParticlesThemselves) {
    // Distances 0.3 apart, shuffled: about three particles to a unit, so most of the order
    // is the order within units that the step must keep.
    auto e = make();
    e->fireAt(0, 0, 0);
    e->age = hgeParticleSystem::kStopped;
    const int n = 300;
    hgeParticle* ps = e->particles();
    u32 r = 12345;
    for (int i = 0; i < n; ++i) {
        r = floatGeneratorStep(r);
        const float distance = 5.0f + 0.3f * static_cast<float>((r >> 8) % 200);
        const float angle = static_cast<float>(i);
        ps[i] = still(distance * std::cos(angle), distance * std::sin(angle));
        ps[i].size = static_cast<float>(i); // tells the particles apart
    }
    e->particlesAlive = n;
    std::vector<hgeParticle> expected(ps, ps + n);
    sortByWholeUnits(expected);
    e->updateStep(0); // nothing moves or ages; only the sort acts
    for (int i = 0; i < n; ++i) ASSERT_EQ(ps[i].size, expected[i].size) << i;
}

TEST_F(EmitterTest, StepsMatchTheInPlaceUpdateAndStableSortOverManySteps) {
    // The step as written out plainly: each live particle in array order aged, killed (the
    // last one taking its slot and processed next) or moved in place, then a stable sort of
    // the particles by whole units of distance. Many particles die along the way and the
    // survivors stay densely packed, so many share a unit at every step.
    auto e = make();
    e->fireAt(3, -2, 0);
    e->age = hgeParticleSystem::kStopped;
    const int n = 500;
    hgeParticle* ps = e->particles();
    scatter(ps, n, 777, 60);
    for (int i = 0; i < n; ++i) ps[i].size = static_cast<float>(i); // tells the particles apart
    e->particlesAlive = n;
    std::vector<hgeParticle> model(ps, ps + n);
    const float dt = 0.05f;
    for (int step = 0; step < 20; ++step) {
        const int alive = plainStep(model, dt);
        sortByWholeUnits(model);
        e->updateStep(dt);
        ASSERT_EQ(e->particlesAlive, alive) << "step " << step;
        for (int i = 0; i < alive; ++i)
            ASSERT_EQ(std::memcmp(&ps[i], &model[static_cast<size_t>(i)], sizeof(hgeParticle)), 0)
                << "step " << step << ", particle " << i;
    }
    EXPECT_LT(e->particlesAlive, n / 2);
}

TEST_F(EmitterTest, EmittedParticlesJoinTheSurvivorsBeforeTheSort) {
    // Deaths, survivors and a new particle in every step: the step must leave the plain
    // step's survivors (as in the test above) followed by the new particle, sorted as above.
    // The new particle is the one a twin emitter without particles emits from the same
    // generator state at the same place.
    auto e = make();
    auto twin = make();
    for (hgeParticleSystem* s : {e.get(), twin.get()}) {
        ParticleSystemInfo& d = s->info;
        d.emission = 20; // one particle per step of 0.05
        d.lifetime = -1;
        d.particleLifeMin = 0.5f;
        d.particleLifeMax = 1.5f;
        d.spread = 6.28f;
        d.speedMin = 0.5f;
        d.speedMax = 2.0f;
        d.radialAccelMin = -2;
        d.radialAccelMax = 2;
        d.sizeStart = 1;
        d.colorStart[3] = 1;
        s->fireAt(3, -2, 0);
    }
    const int n = 400;
    hgeParticle* ps = e->particles();
    scatter(ps, n, 4242, 40);
    e->particlesAlive = n;
    std::vector<hgeParticle> model(ps, ps + n);
    const float dt = 0.05f;
    HGE::setParticleRandomState(99);
    for (int step = 0; step < 20; ++step) {
        plainStep(model, dt);
        const u32 state = HGE::particleRandomState();
        twin->particlesAlive = 0;
        twin->emissionResidue = e->emissionResidue;
        twin->updateStep(dt);
        ASSERT_EQ(twin->particlesAlive, 1) << "step " << step;
        model.push_back(twin->particles()[0]);
        sortByWholeUnits(model);

        HGE::setParticleRandomState(state);
        e->updateStep(dt);
        ASSERT_EQ(e->particlesAlive, static_cast<int>(model.size())) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(std::memcmp(&ps[i], &model[i], sizeof(hgeParticle)), 0) << "step " << step << ", particle " << i;
    }
    EXPECT_LT(e->particlesAlive, n - 20);
}

TEST_F(EmitterTest, LifetimeEndsEmission) {
    auto e = make();
    e->info.lifetime = 0.1f;
    e->fireAt(0, 0, 0);
    EXPECT_EQ(e->age, 0.0f);
    e->updateStep(0.05f);
    EXPECT_EQ(e->age, 0.05f);
    e->updateStep(0.05f);
    EXPECT_EQ(e->age, hgeParticleSystem::kStopped);
}

TEST_F(EmitterTest, EndlessEmitterFinishesOnceStoppedAndEmpty) {
    auto e = make();
    e->info.emission = 100;
    e->info.lifetime = -1;
    e->info.particleLifeMin = e->info.particleLifeMax = 0.2f;
    e->fireAt(0, 0, 0);
    EXPECT_EQ(e->age, hgeParticleSystem::kEndless);
    for (int i = 0; i < 50; ++i) e->updateStep(0.05f);
    EXPECT_EQ(e->age, hgeParticleSystem::kEndless);
    EXPECT_GT(e->particlesAlive, 0);
    EXPECT_FALSE(e->isFinished());

    e->age = hgeParticleSystem::kStopped; // how users stop an emitter
    int steps = 0;
    while (!e->isFinished() && steps < 100) {
        e->updateStep(0.05f);
        ++steps;
    }
    EXPECT_TRUE(e->isFinished());
    EXPECT_EQ(e->particlesAlive, 0);
    EXPECT_LE(steps, 5); // particles live 0.2
}

TEST_F(EmitterTest, LivesThatAreNotNumbersStillEnd) {
    // A damaged definition may hold anything: an emitter whose lifetime is not a number
    // stops at its first step instead of emitting for good.
    auto e = make();
    e->info.emission = 100;
    e->info.lifetime = std::nanf("");
    e->info.particleLifeMin = e->info.particleLifeMax = 0.2f;
    e->fireAt(0, 0, 0);
    e->updateStep(0.05f);
    EXPECT_EQ(e->age, hgeParticleSystem::kStopped);

    // Particles whose terminal age is not a number die at their next step, so a stopped
    // emitter still finishes and leaves its pool.
    e->info.lifetime = -1;
    e->info.particleLifeMin = e->info.particleLifeMax = std::nanf("");
    e->fireAt(0, 0, 0);
    e->updateStep(0.05f);
    ASSERT_EQ(e->particlesAlive, 5);
    e->age = hgeParticleSystem::kStopped;
    e->updateStep(0.05f);
    EXPECT_EQ(e->particlesAlive, 0);
    EXPECT_TRUE(e->isFinished());
}

TEST_F(EmitterTest, MoveTo) {
    auto e = make();
    // Stopped: the previous location jumps to the new point as well.
    e->moveTo(10, 20, 30, false);
    EXPECT_EQ(e->previousLocationX, 10.0f);
    EXPECT_EQ(e->previousLocationZ, 30.0f);
    EXPECT_EQ(e->locationY, 20.0f);

    // Running: the previous location is the old one, so emission fills the way between.
    e->info.lifetime = -1;
    e->fireAt(0, 0, 0);
    e->moveTo(10, 20, 30, false);
    EXPECT_EQ(e->previousLocationX, 0.0f);
    EXPECT_EQ(e->previousLocationY, 0.0f);
    EXPECT_EQ(e->locationX, 10.0f);

    // With the particles: the move is added to each of them and to the previous location.
    e->particles()[0] = still(1, 2);
    e->particles()[0].z = 3;
    e->particlesAlive = 1;
    e->moveTo(15, 25, 40, true);
    EXPECT_EQ(e->particles()[0].x, 6.0f);
    EXPECT_EQ(e->particles()[0].y, 7.0f);
    EXPECT_EQ(e->particles()[0].z, 13.0f);
    EXPECT_EQ(e->previousLocationX, 5.0f);
    EXPECT_EQ(e->locationZ, 40.0f);
}

TEST_F(EmitterTest, FireAtResetsTheStepAccumulator) {
    auto e = make(20);
    e->info.lifetime = 3;
    e->fireAt(0, 0, 0);
    e->update(0.03f);
    EXPECT_GT(e->stepAccumulator, 0.0f);
    e->fireAt(4, 5, 6);
    EXPECT_EQ(e->stepAccumulator, 0.0f);
    EXPECT_EQ(e->age, 0.0f);
    EXPECT_EQ(e->previousLocationY, 5.0f);
    EXPECT_EQ(e->locationZ, 6.0f);
}

TEST(ClipPolygon, WindingNumber) {
    const std::vector<vec3> triangle = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 0}};
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 10, true}, {49, 49, true}, {60, 60, false}, {-1, 10, false}, {10, -1, false}, {200, 5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HGE::insideClipPolygon(triangle, c.x, c.y), c.inside) << c.x << "," << c.y;
    // Clockwise points count the other way round: still inside.
    const std::vector<vec3> clockwise = {{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {0, 0, 0}};
    EXPECT_TRUE(HGE::insideClipPolygon(clockwise, 10, 10));
    EXPECT_FALSE(HGE::insideClipPolygon({}, 10, 10));
}

TEST(ClipPolygon, RingClosesItselfAsTheClosedPolygonDoes) {
    // A concave arrow and a triangle, open: the ring's closing edge counts like the appended
    // first point, on edges and corners too.
    const std::vector<std::vector<vec3>> shapes = {
        {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}},
        {{0, 0, 0}, {80, 40, 0}, {0, 80, 0}, {30, 40, 0}},
    };
    const float points[][2] = {{10, 10}, {49, 49}, {60, 60}, {0, 50}, {20, 40}, {40, 40}, {0, 0}, {79, 40}, {5, 79}};
    for (const auto& open : shapes) {
        std::vector<vec3> closed = open;
        closed.push_back(open.front());
        for (const auto& pt : points)
            EXPECT_EQ(HGE::insideClipRing(open, pt[0], pt[1]), HGE::insideClipPolygon(closed, pt[0], pt[1]))
                << pt[0] << "," << pt[1];
    }
    EXPECT_FALSE(HGE::insideClipRing({}, 10, 10));
}

TEST(ParticleColor, PackedAndSaturated) {
    struct Case {
        float rgba[4];
        u32 argb;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0xFFFF0000u},
        {{0.5f, 0.25f, 0.1f, 0.5f}, 0x7F7F3F19u},
        {{1.5f, -0.2f, 0, 2}, 0xFFFF0000u},
        {{std::nanf(""), 0, 1, 0}, 0x000000FFu},
    };
    for (const Case& c : cases) EXPECT_EQ(HGE::packParticleColor(c.rgba), c.argb);
}
