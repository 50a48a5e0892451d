#include <gtest/gtest.h>

#include "engine/shell/random.h"

TEST(RandomFloat, NeverReachesOne) {
    // 0x0FFFFFFF is the top 28-bit value; the state before it makes the next one land there.
    // x' = x * 1103515245 + 12345 must give low 28 bits all ones: solve with the inverse.
    const u32 target = 0x0FFFFFFFu;
    const u32 inverse = 0xEEB9EB65u; // 1103515245^-1 mod 2^32
    const u32 before = (target - 12345u) * inverse;
    seedRandomFloat(before);
    const float r = randomFloat();
    EXPECT_LT(r, 1.0f);
    EXPECT_GT(r, 0.99999f);
}

TEST(Rand15, MatchesFifteenBitGenerator) {
    srand15(1);
    EXPECT_EQ(rand15(), 41);
    EXPECT_EQ(rand15(), 18467);
    EXPECT_EQ(rand15(), 6334);
}

#include "engine/platform/clock.h"
#include "engine/shell/timing.h"

TEST(SystemTime, UnixEpochInWindowsScale) {
    platform::ManualClock clock;
    clock.setMs(platform::unixTo100ns(0, 0) / 10000);
    platform::setClock(&clock);
    EXPECT_EQ(getSystemTimeMs(), 817260544u);
    clock.advanceMs(47);
    EXPECT_EQ(getSystemTimeMs(), 817260591u);
    platform::setClock(nullptr);
}
