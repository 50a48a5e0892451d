#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"

TEST(RandomFloat, FirstValuesForAFixedSeed) {
    // x = x * 1103515245 + 12345 from x = 1; low 28 bits / 2^28.
    seedRandomFloat(1);
    EXPECT_FLOAT_EQ(randomFloat(), 29785766.0f / 268435456.0f);
    EXPECT_FLOAT_EQ(randomFloat(), 108966119.0f / 268435456.0f);
    EXPECT_FLOAT_EQ(randomFloat(), 125953172.0f / 268435456.0f);
    EXPECT_FLOAT_EQ(randomFloat(), 74160957.0f / 268435456.0f);
}

TEST(RandomFloat, TopStatesStayBelowOneAndKeepTheSequence) {
    // The state before x' lies at x = (x' - 12345) * 1103515245^-1 (mod 2^32). The top eight
    // 28-bit values round to 1.0f as floats; each must give the largest float below 1.
    const u32 inverse = 0xEEB9EB65u;
    for (u32 low = 0x0FFFFFF8u; low <= 0x0FFFFFFFu; ++low) {
        const u32 before = (low - 12345u) * inverse;
        seedRandomFloat(before);
        const float r = randomFloat();
        EXPECT_LT(r, 1.0f) << std::hex << low;
        EXPECT_EQ(r, std::nextafter(1.0f, 0.0f)) << std::hex << low;
        // The state itself moved on as usual: the next value follows from `low`.
        const u32 next = low * 1103515245u + 12345u;
        EXPECT_FLOAT_EQ(randomFloat(), static_cast<float>(next & 0x0FFFFFFFu) / 268435456.0f);
    }
    seedRandomFloat(0xFFFFFFFFu);
    EXPECT_GE(randomFloat(), 0.0f);
}

TEST(Rand15, MatchesFifteenBitGenerator) {
    srand15(1);
    EXPECT_EQ(rand15(), 41);
    EXPECT_EQ(rand15(), 18467);
    EXPECT_EQ(rand15(), 6334);
}
