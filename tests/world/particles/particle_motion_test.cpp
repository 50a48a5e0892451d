// The step four particles at a time against the one-particle version (the kill rule, the
// motion, then the rest of the change), bit for bit: every count (so every leftover after
// the fours), deaths along the way, and the values where float arithmetic is most
// particular (at the emitter, not a number, infinite, tiny, negative zero; results that are
// not a number may differ in sign only). The rest of the change and the copy keep every bit
// they should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/random.h"
#include "world/particles/particle_motion.h"

using HGE::hgeParticle;
using HGE::ParticleMotion;

namespace {

// Every field the same bits, except that two results that are not a number count as the same
// whatever their sign: the compiler may take a sum's operands either way round, and that
// only picks which of two such values goes on.
bool sameValues(const hgeParticle& a, const hgeParticle& b) {
    constexpr size_t kFloats = sizeof(hgeParticle) / sizeof(float);
    float fa[kFloats], fb[kFloats];
    std::memcpy(fa, &a, sizeof fa);
    std::memcpy(fb, &b, sizeof fb);
    for (size_t k = 0; k < kFloats; ++k) {
        if (std::isnan(fa[k]) && std::isnan(fb[k])) continue;
        if (std::memcmp(&fa[k], &fb[k], sizeof(float)) != 0) return false;
    }
    return true;
}

// A particle whose every field is drawn from `values`, starting at `seed`.
hgeParticle particleFrom(const std::vector<float>& values, u32 seed) {
    hgeParticle p{};
    float* f = &p.x;
    for (size_t k = 0; k < sizeof(hgeParticle) / sizeof(float); ++k) {
        seed = floatGeneratorStep(seed);
        f[k] = values[(seed >> 8) % values.size()];
    }
    return p;
}

} // namespace

TEST(ParticleMotion, FourAtATimeGivesTheOneParticleBits) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> values = {0.0f,  -0.0f,  1.0f, -2.5f, 3.25f,         100.0f,  -317.0f, 1e-39f,
                                       1e30f, -1e30f, inf,  -inf,  std::nanf(""), 0.4999f, 12.0f,   -12.0f};
    std::vector<hgeParticle> particles;
    for (u32 i = 0; i < 64; ++i) {
        hgeParticle p = particleFrom(values, i * 7 + 1);
        // Most live on; every third keeps the ages drawn, so dies or lives by them.
        if (i % 3 != 0) {
            p.age = 0.5f * static_cast<float>(i);
            p.terminalAge = 1000.0f;
        }
        particles.push_back(p);
    }
    // Some right at the emitter, where the way out has no length.
    particles[4].x = 12.0f;
    particles[4].y = -2.5f;
    particles[10].x = 12.0f;
    particles[10].y = -2.5f;
    const float dt = 0.05f;
    for (int n = 0; n <= 64; n += (n < 13 ? 1 : 17)) {
        // The step one particle at a time: the dead one's place goes to the last live one,
        // which is met next.
        std::vector<hgeParticle> model(particles.begin(), particles.begin() + n);
        std::vector<hgeParticle> expected;
        int alive = n;
        for (int i = 0; i < alive;) {
            const hgeParticle p = model[static_cast<size_t>(i)];
            const float age = p.age + dt;
            if (!(age < p.terminalAge)) {
                model[static_cast<size_t>(i)] = model[static_cast<size_t>(--alive)];
                continue;
            }
            hgeParticle one{};
            HGE::finishParticle(one, p, HGE::moveParticle(p, 12.0f, -2.5f, dt), age, dt);
            expected.push_back(one);
            ++i;
        }

        const size_t count = static_cast<size_t>(n);
        std::vector<hgeParticle> out(count + 1);
        std::vector<float> distances(count + 1, -7.0f);
        const hgeParticle untouched = particleFrom({-7.0f}, 0);
        out[count] = untouched;
        ASSERT_EQ(HGE::advanceParticles(particles.data(), n, 12.0f, -2.5f, dt, out.data(), distances.data()), alive)
            << "n = " << n;
        for (size_t i = 0; i < static_cast<size_t>(alive); ++i) {
            ASSERT_TRUE(sameValues(out[i], expected[i])) << "n = " << n << ", particle " << i;
            const float distance = HGE::particleDistance(expected[i]);
            if (!std::isnan(distance)) EXPECT_EQ(distances[i], distance) << "n = " << n << ", particle " << i;
            else EXPECT_TRUE(std::isnan(distances[i])) << "n = " << n << ", particle " << i;
        }
        EXPECT_EQ(std::memcmp(&out[count], &untouched, sizeof untouched), 0) << "n = " << n << " wrote past its end";
        EXPECT_EQ(distances[count], -7.0f) << "n = " << n << " wrote past its end";
    }
    // Enough lived on to fill the fours and leave some over, and enough died.
    std::vector<hgeParticle> out(64);
    std::vector<float> distances(64);
    const int survivors = HGE::advanceParticles(particles.data(), 64, 12.0f, -2.5f, dt, out.data(), distances.data());
    EXPECT_GT(survivors, 40);
    EXPECT_LT(survivors, 60);
}

TEST(ParticleMotion, OneParticleIsTheStepFormula) {
    hgeParticle p{};
    p.x = 3;
    p.y = 4; // 5 from the emitter at the origin: u = (0.6, 0.8) up to the estimate
    p.velocityX = 1;
    p.velocityY = -1;
    p.gravity = 2;
    p.radialAccel = 10;
    p.tangentialAccel = 5;
    const float dt = 0.5f;
    const float inv = HGE::fastInverseSqrt(25.0f);
    const float ux = 3 * inv, uy = 4 * inv;
    const float vx = 1 + (ux * 10 + -uy * 5) * dt;
    const float vy = (-1 + (uy * 10 + ux * 5) * dt) - 2 * dt;
    const ParticleMotion m = HGE::moveParticle(p, 0, 0, dt);
    EXPECT_EQ(m.velocityX, vx);
    EXPECT_EQ(m.velocityY, vy);
    EXPECT_EQ(m.x, 3 + vx);
    EXPECT_EQ(m.y, 4 + vy);
}

TEST(ParticleMotion, FinishAdvancesSpinSizeAndColourAndKeepsTheRest) {
    hgeParticle from{};
    float* f = &from.x;
    for (size_t k = 0; k < sizeof(hgeParticle) / sizeof(float); ++k) f[k] = 0.25f * static_cast<float>(k + 1);
    // Changes of negative zero stay negative zero: they are kept, not recomputed.
    from.spinDelta = -0.0f;
    from.colorDelta[2] = -0.0f;
    const ParticleMotion moved{-1.0f, -2.0f, -3.0f, -4.0f};
    hgeParticle to{};
    HGE::finishParticle(to, from, moved, 9.5f, 0.1f);

    hgeParticle expected = from;
    expected.x = -1.0f;
    expected.y = -2.0f;
    expected.velocityX = -3.0f;
    expected.velocityY = -4.0f;
    expected.age = 9.5f;
    expected.spin = from.spin + from.spinDelta * 0.1f;
    expected.size = from.size + from.sizeDelta * 0.1f;
    for (int c = 0; c < 4; ++c) expected.color[c] = from.color[c] + from.colorDelta[c] * 0.1f;
    EXPECT_EQ(std::memcmp(&to, &expected, sizeof to), 0);

    hgeParticle copy{};
    HGE::copyParticle(copy, from);
    EXPECT_EQ(std::memcmp(&copy, &from, sizeof copy), 0);
}
