#include "engine/platform/clock.h"

#include <ctime>

namespace platform {

namespace {
RealClock realClock;
Clock* installed = nullptr;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr s64 kEpochDelta = 11644473600LL;
} // namespace

u64 unixTo100ns(s64 seconds, s64 nanoseconds) {
    return static_cast<u64>(seconds + kEpochDelta) * 10000000ULL + static_cast<u64>(nanoseconds / 100);
}

u64 RealClock::now100ns() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return unixTo100ns(ts.tv_sec, ts.tv_nsec);
}

Clock& clock() { return installed ? *installed : realClock; }

void setClock(Clock* c) { installed = c; }

} // namespace platform
