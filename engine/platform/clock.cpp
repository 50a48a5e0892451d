/*
 * Reads the POSIX clocks as 100 ns counts and gives the game its two millisecond readings from the
 * installed clock, or from the real one when none is set.
 */
#include "engine/platform/clock.h"

#include <ctime>

#include "engine/core/timing.h"

namespace platform {

namespace {
RealClock realClock;
Clock* installed = nullptr;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr s64 kEpochDelta = 11644473600LL;
} // namespace

u64 unixTo100ns(s64 seconds, s64 nanoseconds) {
    // The shift to 1601 comes before the scaling, so 1970 itself gives 116444736000000000; a
    // remainder under 100 ns is dropped.
    return static_cast<u64>(seconds + kEpochDelta) * 10000000ULL + static_cast<u64>(nanoseconds / 100);
}

u64 RealClock::now100ns() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return unixTo100ns(ts.tv_sec, ts.tv_nsec);
}

u64 RealClock::monotonic100ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<u64>(ts.tv_sec) * 10000000ULL + static_cast<u64>(ts.tv_nsec / 100);
}

Clock& clock() { return installed ? *installed : realClock; }

void setClock(Clock* c) { installed = c; }

} // namespace platform

// The readings engine/core/timing.h declares for the whole game.
u32 getSystemTimeMs() { return static_cast<u32>(platform::clock().now100ns() / 10000); }

// The cast keeps the low 32 bits, so the reading wraps after about 49.7 days.
u32 getMonotonicMs() { return static_cast<u32>(platform::clock().monotonic100ns() / 10000); }
