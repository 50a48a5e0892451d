// The step's motion four particles at a time against the one-particle version, bit for bit:
// every count (so every leftover after the fours), particles gathered out of order, and the
// values where float arithmetic is most particular (at the emitter, not a number, infinite,
// tiny, negative zero; results that are not a number may differ in sign only). The rest of the change and the copy keep every bit they should.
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

bool sameBits(const ParticleMotion& a, const ParticleMotion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field the same bits, except that two results that are not a number count as the same
// whatever their sign: the compiler may take a sum's operands either way round, and that
// only picks which of two such values goes on.
bool sameValues(const ParticleMotion& a, const ParticleMotion& b) {
    const float fa[4] = {a.x, a.y, a.velocityX, a.velocityY};
    const float fb[4] = {b.x, b.y, b.velocityX, b.velocityY};
    for (int k = 0; k < 4; ++k) {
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
    const std::vector<float> values = {0.0f, -0.0f, 1.0f, -2.5f, 3.25f, 100.0f, -317.0f, 1e-39f, 1e30f,
                                       -1e30f, inf, -inf, std::nanf(""), 0.4999f, 12.0f, -12.0f};
    std::vector<hgeParticle> particles;
    for (u32 i = 0; i < 64; ++i) particles.push_back(particleFrom(values, i * 7 + 1));
    // Some right at the emitter, where the way out has no length.
    particles[3].x = 12.0f;
    particles[3].y = -2.5f;
    particles[10].x = 12.0f;
    particles[10].y = -2.5f;
    for (int n = 0; n <= 13; ++n) {
        std::vector<s32> order;
        for (int i = 0; i < n; ++i) order.push_back((i * 29 + n) % 64);
        std::vector<ParticleMotion> moved(static_cast<size_t>(n) + 1);
        const ParticleMotion untouched{-7.0f, -7.0f, -7.0f, -7.0f};
        moved[static_cast<size_t>(n)] = untouched;
        HGE::moveParticles(particles.data(), order.data(), n, 12.0f, -2.5f, 0.05f, moved.data());
        for (int i = 0; i < n; ++i) {
            const ParticleMotion one = HGE::moveParticle(particles[static_cast<size_t>(order[static_cast<size_t>(i)])],
                                                         12.0f, -2.5f, 0.05f);
            ASSERT_TRUE(sameValues(moved[static_cast<size_t>(i)], one)) << "n = " << n << ", particle " << i;
        }
        EXPECT_TRUE(sameBits(moved[static_cast<size_t>(n)], untouched)) << "n = " << n << " wrote past its end";
    }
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
