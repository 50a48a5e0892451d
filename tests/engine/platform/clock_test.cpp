#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/timing.h"
#include "engine/platform/clock.h"

TEST(SystemTime, UnixEpochInWindowsScale) {
    // 1970-01-01 is 11644473600 s after 1601-01-01: 116444736000000000 in 100 ns units,
    // whose millisecond count has the low 32 bits 817260544.
    EXPECT_EQ(platform::unixTo100ns(0, 0), 116444736000000000ULL);
    EXPECT_EQ(platform::unixTo100ns(1, 999999999), 116444736000000000ULL + 19999999ULL);
    platform::ManualClock clock;
    clock.setMs(platform::unixTo100ns(0, 0) / 10000);
    platform::setClock(&clock);
    EXPECT_EQ(getSystemTimeMs(), 817260544u);
    clock.advanceMs(47);
    EXPECT_EQ(getSystemTimeMs(), 817260591u);
    platform::setClock(nullptr);
}

TEST(SystemTime, RealClockIsNearNow) {
    // The real clock reads CLOCK_REALTIME in the same scale (within a minute of time()).
    const u64 now = platform::clock().now100ns();
    const u64 expected = platform::unixTo100ns(static_cast<s64>(std::time(nullptr)), 0);
    EXPECT_LT(now > expected ? now - expected : expected - now, 600000000ULL);
}

TEST(SystemTime, SettingTheWallClockLeavesTheMonotonicClock) {
    platform::ManualClock clock(5000);
    platform::setClock(&clock);
    EXPECT_EQ(getMonotonicMs(), 5000u);
    clock.setMs(5000 + 3600u * 1000u);
    EXPECT_EQ(getSystemTimeMs(), 5000u + 3600u * 1000u);
    EXPECT_EQ(getMonotonicMs(), 5000u);
    clock.advanceMs(16);
    EXPECT_EQ(getSystemTimeMs(), 5016u + 3600u * 1000u);
    EXPECT_EQ(getMonotonicMs(), 5016u);
    platform::setClock(nullptr);

    // The real monotonic clock never goes back.
    const u64 a = platform::clock().monotonic100ns();
    const u64 b = platform::clock().monotonic100ns();
    EXPECT_LE(a, b);
}
