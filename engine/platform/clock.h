// The clocks. Everything in the game that reads time goes through here (through
// getSystemTimeMs and getMonotonicMs of engine/core/timing.h), so tests can install a manual
// clock and replay time exactly.
#pragma once

#include "engine/core/types.h"

namespace platform {

/// Two sources of time in 100 ns units: the wall clock since 1601-01-01 (the Windows
/// file-time scale), which jumps when the system time is set, and a monotonic count from an
/// unspecified start, which only moves forward at the real rate.
class Clock {
public:
    virtual ~Clock() = default;
    virtual u64 now100ns() = 0;
    /// The monotonic count; a clock without one answers its wall clock.
    virtual u64 monotonic100ns() { return now100ns(); }
};

/// The real clocks: CLOCK_REALTIME converted to the 1601 epoch, and CLOCK_MONOTONIC.
class RealClock final : public Clock {
public:
    u64 now100ns() override;
    u64 monotonic100ns() override;
};

/// A clock that moves only when told to. Both counts start at the given millisecond count.
class ManualClock final : public Clock {
public:
    explicit ManualClock(u64 startMs = 1000) : ticks_(startMs * 10000), monotonic_(startMs * 10000) {}
    u64 now100ns() override { return ticks_; }
    u64 monotonic100ns() override { return monotonic_; }
    /// Sets the wall clock, as setting the system time does: the monotonic count stays.
    void setMs(u64 ms) { ticks_ = ms * 10000; }
    /// Time passes: both counts move on.
    void advanceMs(u64 ms) {
        ticks_ += ms * 10000;
        monotonic_ += ms * 10000;
    }

private:
    u64 ticks_;
    u64 monotonic_;
};

/// The clock in use; the real one unless a test installed another.
Clock& clock();

/// Installs a clock (not owned); null restores the real clock.
void setClock(Clock* c);

/// Converts seconds and nanoseconds since 1970 to 100 ns units since 1601.
u64 unixTo100ns(s64 seconds, s64 nanoseconds);

} // namespace platform
