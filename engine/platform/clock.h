// The wall clock. Everything in the game that reads time goes through here, so tests can
// install a manual clock and replay time exactly.
#pragma once

#include "engine/core/types.h"

namespace platform {

/// A source of wall-clock time in 100 ns units since 1601-01-01 (the Windows file-time scale).
class Clock {
public:
    virtual ~Clock() = default;
    virtual u64 now100ns() = 0;
};

/// The real clock: CLOCK_REALTIME converted to the 1601 epoch.
class RealClock final : public Clock {
public:
    u64 now100ns() override;
};

/// A clock that moves only when told to. Starts at the given millisecond count.
class ManualClock final : public Clock {
public:
    explicit ManualClock(u64 startMs = 1000) : ticks_(startMs * 10000) {}
    u64 now100ns() override { return ticks_; }
    void setMs(u64 ms) { ticks_ = ms * 10000; }
    void advanceMs(u64 ms) { ticks_ += ms * 10000; }

private:
    u64 ticks_;
};

/// The clock in use; the real one unless a test installed another.
Clock& clock();

/// Installs a clock (not owned); null restores the real clock.
void setClock(Clock* c);

/// Converts seconds and nanoseconds since 1970 to 100 ns units since 1601.
u64 unixTo100ns(s64 seconds, s64 nanoseconds);

} // namespace platform
